// Small top-level X11 windows made with Xlib, with the properties a real
// client sets: WM_CLASS, a title and _NET_WM_PID.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace testing_support {

class TestWindows {
 public:
  TestWindows() : display_(XOpenDisplay(nullptr)) {}
  ~TestWindows() {
    if (!display_) return;
    for (Window w : windows_) XDestroyWindow(display_, w);
    XCloseDisplay(display_);
  }
  Display* display() const { return display_; }

  Window create(const std::string& instance, const std::string& wm_class, const std::string& title, long pid,
                bool map = true) {
    Window root = DefaultRootWindow(display_);
    Window w = XCreateSimpleWindow(display_, root, 10, 10, 40, 30, 0, 0, 0);
    std::string class_hint = instance + '\0' + wm_class + '\0';
    XChangeProperty(display_, w, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(class_hint.data()), static_cast<int>(class_hint.size()));
    set_utf8_title(w, title);
    if (pid) set_cardinal(w, "_NET_WM_PID", pid);
    if (map) XMapWindow(display_, w);
    windows_.push_back(w);
    XSync(display_, False);
    return w;
  }

  void set_utf8_title(Window w, const std::string& title) {
    XChangeProperty(display_, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XSync(display_, False);
  }
  void set_latin1_title(Window w, const std::string& title) {
    XDeleteProperty(display_, w, atom("_NET_WM_NAME"));
    XChangeProperty(display_, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XSync(display_, False);
  }
  void set_cardinal(Window w, const char* name, long value) {
    XChangeProperty(display_, w, atom(name), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
  }
  void set_list(Window w, const char* name, Atom type, const std::vector<long>& values) {
    XChangeProperty(display_, w, atom(name), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    XSync(display_, False);
  }
  void destroy(Window w) {
    XDestroyWindow(display_, w);
    std::erase(windows_, w);
    XSync(display_, False);
  }
  void set_mapped(Window w, bool mapped) {
    if (mapped)
      XMapWindow(display_, w);
    else
      XUnmapWindow(display_, w);
    XSync(display_, False);
  }
  void raise(Window w) {
    XRaiseWindow(display_, w);
    XSync(display_, False);
  }
  void focus(Window w) {
    XSetInputFocus(display_, w, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  Atom atom(const char* name) { return XInternAtom(display_, name, False); }

 private:
  Display* display_;
  std::vector<Window> windows_;
};

}  // namespace testing_support
