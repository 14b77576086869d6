// A system tray on a session bus, as a desktop panel provides it: it owns
// the StatusNotifierWatcher name, lets tray icons register, and reads and
// clicks their menus over DBusMenu.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gui {

struct TrayRow {
  int id = 0;
  std::string type;         // "separator" or "standard"
  std::string label;        // without mnemonics
  std::string toggle_type;  // "checkmark" for a check item
  int toggle_state = -1;    // 1 checked, 0 unchecked, -1 none
  bool enabled = true;
  bool visible = true;
};

class TrayHost {
 public:
  explicit TrayHost(const std::string& bus_address);
  ~TrayHost();
  TrayHost(const TrayHost&) = delete;
  TrayHost& operator=(const TrayHost&) = delete;

  bool ok() const { return connection_ != nullptr && owns_name_; }
  // Waits for a tray icon to register; false on timeout.
  bool wait_for_item(std::chrono::milliseconds timeout);
  // The top level of the registered icon's menu; empty when it cannot be read.
  std::vector<TrayRow> menu_rows();
  // Clicks the row with that label, as the panel does when the user chooses it.
  bool click(const std::string& label);

 private:
  void serve();
  std::string menu_path();

  GDBusConnection* connection_ = nullptr;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  bool owns_name_ = false;
  std::mutex mutex_;  // guards item_sender_ and item_path_
  std::string item_sender_, item_path_;
};

}  // namespace gui
