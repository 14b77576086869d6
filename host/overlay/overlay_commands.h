// The recording overlay ("overlay"): built hidden by the main window, shown
// by its own page once it has content, resized, and made click-through while
// the pointer is away from its controls.
#pragma once

#include "framework/bridge/command_table.h"

namespace host::overlay {

void register_overlay_window_commands(fw::CommandTable& table);

}  // namespace host::overlay
