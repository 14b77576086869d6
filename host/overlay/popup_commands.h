// The plain popup ("popup") and the card that says a recording started by
// itself for a meeting ("auto_record_popup").
#pragma once

#include "framework/bridge/command_table.h"

namespace host::overlay {

void register_popup_commands(fw::CommandTable& table);

}  // namespace host::overlay
