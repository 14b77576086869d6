// The applications running on the desktop, as a user would name them: one
// entry per process that owns top-level windows, with the bundle identifier
// under which the rest of the code knows the application.
#pragma once

#include <sys/types.h>
#include <memory>

#include <optional>
#include <string>
#include <vector>

namespace os {

struct RunningApp {
  std::optional<std::string> bundle_id;  // absent for applications we have no identifier for
  std::string name;                      // the name the window list reports as a window's owner
  pid_t pid = 0;                         // 0 when the windows do not say
  bool hidden = false;                   // none of its windows is shown
  bool active = false;                   // owns the focused window: the frontmost application
};

class RunningApps {
 public:
  virtual ~RunningApps() = default;
  // A fresh snapshot, roughly in launch order. Empty when the desktop cannot be read.
  virtual std::vector<RunningApp> snapshot() = 0;
  // The frontmost application, if any; cheaper than a whole snapshot.
  virtual std::optional<RunningApp> frontmost() = 0;
};

// The process's service: the real desktop (X11 and /proc on Linux) unless a
// stand-in is installed (tests, scripted runs). Safe to call from any thread.
std::shared_ptr<RunningApps> running_apps();
// nullptr goes back to the real desktop.
void use_running_apps(std::shared_ptr<RunningApps> apps);
// A reference that reaches whichever service is installed at each call, for
// code that keeps one.
RunningApps& system_running_apps();

}  // namespace os
