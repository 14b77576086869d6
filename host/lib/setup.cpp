#include "host/lib/setup.h"

#include "framework/core/log.h"
#include "host/commands/host_info.h"
#include "host/permissions/permission_commands.h"

namespace host {

fw::Result<void> setup_app(fw::App& app) {
  fw::log_out("Running on: " + get_platform_info()["display_name"].get<std::string>());
  // Read before the tray is built: its "Launch at Login" item starts with
  // this check mark. An unreadable status counts as not enabled.
  [[maybe_unused]] const bool launch_at_login = read_login_item_enabled(app);
  // Menus, the tray (with that check mark) and the title-bar callbacks are
  // installed here as those parts of the shell are added.
  return {};
}

}  // namespace host
