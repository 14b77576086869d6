#include "host/lib/setup.h"

#include "base/log.h"
#include "host/commands/host_info.h"
#include "host/lib/launch_at_login_mark.h"
#include "host/lib/menus.h"
#include "host/lib/shell_state.h"
#include "host/lib/window_lifecycle.h"
#include "modules/traffic_lights/traffic_lights.h"

namespace host {

base::Result<void> setup_app(fw::App& app) {
  base::log_out("Running on: " + get_platform_info()["display_name"].get<std::string>());

  // The login item is read off the main thread; its mark follows.
  auto menus = install_menus(app, false);
  if (!menus) return menus;
  refresh_launch_at_login_mark(app);

  void* native = app.has_window("main") ? app.backend().native_handle("main") : nullptr;
  if (native) {
    shell_state(app)->serve_platform_callbacks(app);
    setupTrafficLightObserver(native, 15.0, 22.0, on_fullscreen_changed);
    setCloseCallback(on_close_requested);
    base::log_out("[Setup] Traffic light observer configured with fullscreen and close callbacks");
  }
  return {};
}

}  // namespace host
