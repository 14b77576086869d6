// The setup hook: runs once on the main thread when the loop is ready.
#pragma once

#include "framework/app/app.h"

namespace host {

// Logs the platform, reads the login item, builds the menus and the tray,
// stores MenuState and hands the main window to the title-bar integration.
base::Result<void> setup_app(fw::App& app);

}  // namespace host
