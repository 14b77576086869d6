// The application's login item: one registration shared by the tray's
// "Launch at Login", the "autostart" permission and set_autostart_enabled.
// Nothing is cached: every call asks the system afresh.
#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"
#include "os/login_items.h"

namespace host {

// How the desktop starts this program at login.
os::AutostartEntry main_app_login_item();
os::LoginItemStatus login_item_status();
// An error code as its kind reads, e.g. "LaunchDeniedByUser" or "Unknown(42)".
std::string login_item_error_text(std::int32_t code);
// Enabling an enabled item changes nothing; disabling always unregisters.
// Errors: "Failed to enable auto-start: {}", "Failed to disable auto-start: {}".
base::Result<void> set_autostart_enabled(bool enabled);

}  // namespace host
