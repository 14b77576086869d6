// What a click on one of the application's own menu or tray items does: it
// brings the main window forward, then acts by the item's id (hide, quit, the
// login-item toggle) or tells the interface through an event without payload.
#pragma once

#include <string>

#include "framework/app/app.h"

namespace host {

// The menu-event handler (main thread). Without a window "main" nothing
// happens for any id.
void on_menu_event(fw::App& app, const std::string& id);

// Shows, unminimises and focuses the main window, in this order; a failing
// step does not stop the next.
void raise_main_window(fw::App& app);

}  // namespace host
