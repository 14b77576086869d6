// Start at login on Linux desktops: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/<id>.desktop, which the session starts at login.
// An entry that is present and not switched off means registered. Used by
// the application's login item and by the start-at-login plugin.
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace os {

struct AutostartEntry {
  std::string id;       // the file's name without ".desktop": a plain name
  std::string name;     // what session settings show
  std::string program;  // absolute path
  std::vector<std::string> args;
};

enum class AutostartState {
  Absent,
  Enabled,
  Disabled,  // present, but Hidden=true or X-GNOME-Autostart-enabled=false
};

// Nothing when neither XDG_CONFIG_HOME nor HOME names a folder, or id is not a plain name.
std::optional<std::string> autostart_entry_path(const std::string& id);
AutostartState autostart_state(const std::string& id);
// Writes the entry in full (replacing one switched off), atomically.
std::error_code enable_autostart(const AutostartEntry& entry);
// Removing an entry that is not there succeeds.
std::error_code disable_autostart(const std::string& id);

// The file's text; fails with invalid_argument for values that a desktop
// entry cannot hold (control characters, a relative program).
std::optional<std::string> autostart_entry_text(const AutostartEntry& entry);
// One Exec value: arguments quoted and escaped as desktop entries require.
std::string desktop_exec_line(const std::string& program, const std::vector<std::string>& args);

}  // namespace os
