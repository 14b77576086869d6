// One look at the X server's top-level client windows. Each window's
// properties are kept between looks and read again only after the server
// reports a change to them (PropertyNotify), so a look costs the root's lists
// and one attribute request per window, all sent before any answer is read.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os::x11 {

struct ClientWindow {
  uint32_t id = 0;
  std::string instance;  // WM_CLASS, first part
  std::string wm_class;  // WM_CLASS, second part
  pid_t pid = 0;         // _NET_WM_PID, 0 when unset
  uint32_t client = 0;   // the X client that made the window
  std::string title;     // _NET_WM_NAME, else WM_NAME
  bool shown = false;    // viewable, not minimised, on the current workspace, not the desktop
};

struct Snapshot {
  std::vector<ClientWindow> windows;  // front to back
  std::vector<uint32_t> mapping_order;
  std::optional<uint32_t> active;  // the focused top-level window
};

// nullopt when no X server can be reached. Thread-safe: one shared
// connection, opened on first use and again after it breaks.
std::optional<Snapshot> take_snapshot();

// Only the focused window: the frontmost application without walking every
// window.
std::optional<ClientWindow> focused_window();

}  // namespace os::x11
