#include "host/lib/setup.h"

#include "framework/core/log.h"
#include "host/commands/host_info.h"
#include "host/lib/menus.h"
#include "host/lib/shell_state.h"
#include "host/lib/window_lifecycle.h"
#include "host/permissions/permission_commands.h"
#include "modules/traffic_lights/traffic_lights.h"

namespace host {

fw::Result<void> setup_app(fw::App& app) {
  fw::log_out("Running on: " + get_platform_info()["display_name"].get<std::string>());

  // An unreadable status counts as not enabled.
  bool launch_at_login = read_login_item_enabled(app);
  auto menus = install_menus(app, launch_at_login);
  if (!menus) return menus;
  if (auto state = app.state().get<MenuState>()) set_autostart_checkbox_state(*state, launch_at_login);

  void* native = app.has_window("main") ? app.backend().native_handle("main") : nullptr;
  if (native) {
    FULLSCREEN_APP_HANDLE.set(&app);
    setupTrafficLightObserver(native, 15.0, 22.0, on_fullscreen_changed);
    setCloseCallback(on_close_requested);
    fw::log_out("[Setup] Traffic light observer configured with fullscreen and close callbacks");
  }
  return {};
}

}  // namespace host
