// Bringing the main window forward from the small windows, and hiding it
// once the overlay has taken over.
#pragma once

#include "framework/bridge/command_table.h"

namespace host::overlay {

void register_main_window_commands(fw::CommandTable& table);

}  // namespace host::overlay
