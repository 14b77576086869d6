// The meeting-detection commands: start and stop the detector, one
// detection on demand, its debug switch and the browsers it may not ask.
#pragma once

#include "framework/bridge/command_table.h"

namespace host {

void register_meeting_commands(fw::CommandTable& table);

}  // namespace host
