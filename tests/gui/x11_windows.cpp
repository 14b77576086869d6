#include "x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace gui {
namespace {
std::optional<pid_t> window_pid(Display* display, Window window) {
  Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
  if (pid_atom == None) return std::nullopt;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return std::nullopt;
  pid_t pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  XFree(data);
  return pid;
}

// GTK draws its own frame inside the X window (_GTK_FRAME_EXTENTS: left,
// right, top, bottom); the content is what is left.
std::optional<std::vector<long>> frame_extents(Display* display, Window window) {
  Atom atom = XInternAtom(display, "_GTK_FRAME_EXTENTS", True);
  if (atom == None) return std::nullopt;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      !data || count != 4) {
    if (data) XFree(data);
    return std::nullopt;
  }
  auto* values = reinterpret_cast<unsigned long*>(data);
  std::vector<long> extents(values, values + 4);
  XFree(data);
  return extents;
}
}  // namespace

std::vector<Geometry> windows_of(pid_t pid) {
  std::vector<Geometry> found;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return found;
  Window root = DefaultRootWindow(display), parent, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, root, &root, &parent, &children, &count);
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (window_pid(display, children[i]) != pid) continue;
    Geometry geometry{attributes.width, attributes.height};
    if (auto extents = frame_extents(display, children[i])) {
      geometry.width -= static_cast<int>((*extents)[0] + (*extents)[1]);
      geometry.height -= static_cast<int>((*extents)[2] + (*extents)[3]);
    }
    found.push_back(geometry);
  }
  if (children) XFree(children);
  XCloseDisplay(display);
  return found;
}

}  // namespace gui
