// The windows on screen and the titles of an application's windows.
#pragma once

#include <sys/types.h>
#include <memory>

#include <optional>
#include <string>
#include <vector>

namespace os {

struct ScreenWindow {
  std::string owner_name;  // the owning application's name, as in os::RunningApp::name
  std::string title;       // UTF-8, possibly empty
  pid_t owner_pid = 0;
};

class WindowList {
 public:
  virtual ~WindowList() = default;
  // The shown top-level windows of the current workspace, front to back,
  // without desktop elements. nullopt when the window system cannot be read.
  virtual std::optional<std::vector<ScreenWindow>> on_screen() = 0;
  // Every top-level window, shown or not (minimised, on another
  // workspace), front to back. nullopt when the window system cannot be read.
  virtual std::optional<std::vector<ScreenWindow>> every_window() = 0;
  // The titles of every top-level window of the application with this
  // process id (shown or not), front to back, empty ones included. nullopt
  // when they cannot be read.
  virtual std::optional<std::vector<std::string>> titles_of(pid_t pid) = 0;
};

// The process's service: the real window system (X11 on Linux) unless a
// stand-in is installed (tests, scripted runs). Safe to call from any thread.
std::shared_ptr<WindowList> window_list();
// nullptr goes back to the real window system.
void use_window_list(std::shared_ptr<WindowList> list);
// A reference that reaches whichever service is installed at each call, for
// code that keeps one.
WindowList& system_window_list();

}  // namespace os
