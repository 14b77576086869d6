// The audio commands of the command table. Those that touch the capture run
// on the calling application's capture thread (audio_capture.h), in order;
// the start commands first point audio events at the calling application.
#pragma once

#include "framework/bridge/command_table.h"

namespace host {

void register_audio_commands(fw::CommandTable& table);

}  // namespace host
