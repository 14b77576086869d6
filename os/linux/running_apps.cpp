#include "os/running_apps.h"

#include "os/linux/app_identity.h"
#include "os/linux/x11_snapshot.h"
#include "os/service_slot.h"

namespace os {
namespace {

class X11RunningApps : public RunningApps {
 public:
  std::vector<RunningApp> snapshot() override {
    auto snapshot = x11::take_snapshot();
    if (!snapshot) return {};
    return x11::group_by_app(*snapshot).apps;
  }

  std::optional<RunningApp> frontmost() override {
    auto window = x11::focused_window();
    if (!window) return std::nullopt;
    auto identity = x11::identify(*window);
    RunningApp app;
    app.bundle_id = std::move(identity.bundle_id);
    app.name = std::move(identity.name);
    app.pid = window->pid;
    app.hidden = !window->shown;
    app.active = true;
    return app;
  }
};

constinit ServiceSlot<RunningApps, X11RunningApps> slot;

// Reaches whichever service is installed at the moment of each call.
class CurrentRunningApps final : public RunningApps {
 public:
  std::vector<RunningApp> snapshot() override { return slot.get()->snapshot(); }
  std::optional<RunningApp> frontmost() override { return slot.get()->frontmost(); }
};
}  // namespace

std::shared_ptr<RunningApps> running_apps() { return slot.get(); }
void use_running_apps(std::shared_ptr<RunningApps> apps) { slot.set(std::move(apps)); }

RunningApps& system_running_apps() {
  static CurrentRunningApps current;
  return current;
}

}  // namespace os
