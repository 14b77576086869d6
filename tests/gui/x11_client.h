// Drives a desktop as a person and a window manager's pager would: finds a
// process's window, activates it, types on the keyboard (XTest), and asks the
// window manager to close a window or take it into full screen.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>

namespace gui {

class X11Client {
 public:
  explicit X11Client(const std::string& display);
  ~X11Client();
  X11Client(const X11Client&) = delete;
  X11Client& operator=(const X11Client&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The first mapped top-level window of the process; None on timeout.
  Window wait_for_window(pid_t pid, std::chrono::milliseconds timeout);
  bool is_mapped(Window window);
  // Waits until the window's mapped state is `mapped`.
  bool wait_mapped(Window window, bool mapped, std::chrono::milliseconds timeout);
  // Asks the window manager to activate the window and waits until it is active.
  bool activate(Window window, std::chrono::milliseconds timeout);
  // Presses and releases keys, e.g. press({"Control_L", "t"}).
  void press(std::initializer_list<const char*> keysyms);
  // The window manager's close command (what its close button does).
  void close(Window window);
  void set_fullscreen(Window window, bool on);
  bool is_fullscreen(Window window);

  // Acts as the desktop's XEmbed system tray, which status icons dock into.
  bool become_system_tray();
  // Waits for an icon to ask to dock; false on timeout.
  bool wait_for_dock_request(std::chrono::milliseconds timeout);

 private:
  void client_message(Window window, const char* type, long d0, long d1, long d2, long d3);
  Display* display_ = nullptr;
  Window tray_ = None;
};

}  // namespace gui
