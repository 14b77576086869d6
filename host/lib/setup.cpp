#include "host/lib/setup.h"

#include "framework/core/log.h"
#include "host/commands/host_info.h"

namespace host {

fw::Result<void> setup_app(fw::App& app) {
  (void)app;
  fw::log_out("Running on: " + get_platform_info()["display_name"].get<std::string>());
  // Menus, the tray, the login-item check mark and the title-bar callbacks
  // are installed here as those parts of the shell are added.
  return {};
}

}  // namespace host
