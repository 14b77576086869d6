#include "x11_client.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <optional>
#include <thread>
#include <vector>

namespace gui {
namespace {
using namespace std::chrono_literals;

std::vector<unsigned long> property(Display* display, Window window, const char* name, Atom type) {
  std::vector<unsigned long> values;
  Atom atom = XInternAtom(display, name, True);
  if (atom == None) return values;
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data) {
    auto* items = reinterpret_cast<unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

template <typename Pred>
bool wait_until(Pred pred, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}
}  // namespace

X11Client::X11Client(const std::string& display) { display_ = XOpenDisplay(display.c_str()); }
X11Client::~X11Client() {
  if (tray_ != None) XDestroyWindow(display_, tray_);
  if (display_) XCloseDisplay(display_);
}

Window X11Client::wait_for_window(pid_t pid, std::chrono::milliseconds timeout) {
  Window found = None;
  wait_until(
      [&] {
        // The window manager lists the windows it manages on the root window.
        for (auto window : property(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW)) {
          auto pids = property(display_, window, "_NET_WM_PID", XA_CARDINAL);
          if (!pids.empty() && static_cast<pid_t>(pids[0]) == pid && is_mapped(window)) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

bool X11Client::is_mapped(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool X11Client::wait_mapped(Window window, bool mapped, std::chrono::milliseconds timeout) {
  return wait_until([&] { return is_mapped(window) == mapped; }, timeout);
}

bool X11Client::activate(Window window, std::chrono::milliseconds timeout) {
  client_message(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0, 0);
  return wait_until(
      [&] {
        auto active = property(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return !active.empty() && active[0] == window;
      },
      timeout);
}

void X11Client::press(std::initializer_list<const char*> keysyms) {
  std::vector<KeyCode> codes;
  for (const char* name : keysyms) codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(name)));
  for (KeyCode code : codes) XTestFakeKeyEvent(display_, code, True, 0);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(display_, *it, False, 0);
  XFlush(display_);
}

void X11Client::close(Window window) { client_message(window, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0, 0); }

void X11Client::set_fullscreen(Window window, bool on) {
  Atom fullscreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  client_message(window, "_NET_WM_STATE", on ? 1 : 0, static_cast<long>(fullscreen), 0, 2);
}

bool X11Client::is_fullscreen(Window window) {
  Atom fullscreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  for (auto state : property(display_, window, "_NET_WM_STATE", XA_ATOM))
    if (state == fullscreen) return true;
  return false;
}

bool X11Client::become_system_tray() {
  Window root = DefaultRootWindow(display_);
  tray_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
  Atom selection =
      XInternAtom(display_, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_))).c_str(), False);
  XSetSelectionOwner(display_, selection, tray_, CurrentTime);
  if (XGetSelectionOwner(display_, selection) != tray_) return false;
  // Icons that started before the tray learn of it from this announcement.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = root;
  event.xclient.message_type = XInternAtom(display_, "MANAGER", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = static_cast<long>(selection);
  event.xclient.data.l[2] = static_cast<long>(tray_);
  XSendEvent(display_, root, False, StructureNotifyMask, &event);
  XFlush(display_);
  return true;
}

bool X11Client::wait_for_dock_request(std::chrono::milliseconds timeout) {
  Atom opcode = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
  return wait_until(
      [&] {
        while (XPending(display_) > 0) {
          XEvent event;
          XNextEvent(display_, &event);
          // Opcode 0: SYSTEM_TRAY_REQUEST_DOCK.
          if (event.type == ClientMessage && event.xclient.window == tray_ && event.xclient.message_type == opcode &&
              event.xclient.data.l[1] == 0)
            return true;
        }
        return false;
      },
      timeout);
}

void X11Client::client_message(Window window, const char* type, long d0, long d1, long d2, long d3) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = d0;
  event.xclient.data.l[1] = d1;
  event.xclient.data.l[2] = d2;
  event.xclient.data.l[3] = d3;
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

}  // namespace gui
