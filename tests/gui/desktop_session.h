// A private desktop for one test: its own X server (Xvfb), window manager
// (openbox) and session bus, so that tests which move, focus and close
// windows or own names on the bus can run side by side.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace gui {

class DesktopSession {
 public:
  DesktopSession();
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // False when a part did not start; why() says which.
  bool ok() const { return error_.empty(); }
  const std::string& why() const { return error_; }
  const std::string& display() const { return display_; }          // ":N"
  const std::string& bus_address() const { return bus_address_; }  // the session bus
  // DISPLAY and DBUS_SESSION_BUS_ADDRESS for a program started on this desktop.
  std::map<std::string, std::string> env() const {
    return {{"DISPLAY", display_}, {"DBUS_SESSION_BUS_ADDRESS", bus_address_}};
  }

 private:
  pid_t xvfb_ = -1, window_manager_ = -1, bus_ = -1;
  std::string display_, bus_address_, error_;
};

}  // namespace gui
