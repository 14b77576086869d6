// An in-memory backend for tests: windows are records, scripts sent to pages
// are kept per window, and the main-thread queue runs when the test says so.
// The thread that creates the backend counts as the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/app/backend.h"

namespace fw {

struct MockWindow {
  WindowSpec spec;
  std::string url;
  bool visible = true;
  bool fullscreen = false;
  bool minimized = false;
  bool focused = false;
  bool maximized = false;
  int drags = 0;  // start_dragging calls
  Size size;
  double x = 0, y = 0;  // outer top-left corner, logical
  bool always_on_top = false;
  bool floating = false;  // float_above_all
  bool ignores_cursor = false;
  std::vector<std::string> scripts;  // everything eval()'d into the page
  // The window operations in the order they came: "show", "hide", "focus",
  // "unminimize", "minimize", "fullscreen", "unfullscreen", "order_front".
  std::vector<std::string> ops;
  std::vector<MenuItem> menu;  // the menu bar, kept up to date
};

class MockBackend final : public Backend {
 public:
  MockBackend() : main_thread_(std::this_thread::get_id()) {}

  void post(std::function<void()> fn) override;
  bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }
  // Runs queued main-thread tasks until the queue is empty or timeout passes
  // with nothing new. Returns how many ran.
  int drain(std::chrono::milliseconds wait_for_more = std::chrono::milliseconds(0));
  // Runs queued main-thread tasks as they come until `span` has passed, even
  // when they never stop coming (a running audio stream posts every few
  // milliseconds, so a drain waiting for a quiet moment may never return).
  // Returns how many ran.
  int run_for(std::chrono::milliseconds span);

  void set_delegate(BackendDelegate* delegate) override { delegate_ = delegate; }
  void set_bridge_script(std::string script, std::string handler) override {
    bridge_script_ = std::move(script);
    handler_ = std::move(handler);
  }
  void set_content_security_policy(std::string csp) override { csp_ = std::move(csp); }
  void set_asset_scheme(std::string scheme) override { scheme_ = std::move(scheme); }

 protected:
  base::Result<void> do_create_window(const WindowSpec& spec, std::string_view url) override;
  bool do_has_window(const std::string& label) const override { return windows_.count(label) > 0; }
  std::vector<std::string> do_window_labels() const override;
  void do_destroy_window(const std::string& label) override;
  void do_eval(const std::string& label, const std::string& script) override;

  base::Result<void> do_show(const std::string& label) override;
  base::Result<void> do_hide(const std::string& label) override;
  base::Result<void> do_focus(const std::string& label) override;
  base::Result<void> do_unminimize(const std::string& label) override;
  base::Result<void> do_minimize(const std::string& label) override;
  base::Result<void> do_set_size(const std::string& label, Size size) override;
  base::Result<Size> do_inner_size(const std::string& label) const override;
  base::Result<bool> do_is_visible(const std::string& label) const override;
  base::Result<bool> do_is_fullscreen(const std::string& label) const override;
  base::Result<void> do_set_fullscreen(const std::string& label, bool on) override;
  base::Result<void> do_maximize(const std::string& label) override;
  base::Result<void> do_unmaximize(const std::string& label) override;
  base::Result<bool> do_is_maximized(const std::string& label) const override;
  base::Result<bool> do_is_minimized(const std::string& label) const override;
  base::Result<bool> do_is_focused(const std::string& label) const override;
  base::Result<void> do_request_close_window(const std::string& label) override;
  base::Result<void> do_start_dragging(const std::string& label) override;
  base::Result<Monitor> do_primary_monitor() const override;
  base::Result<Frame> do_outer_frame(const std::string& label) const override;
  base::Result<void> do_set_position(const std::string& label, double x, double y) override;
  base::Result<void> do_set_always_on_top(const std::string& label, bool on) override;
  base::Result<void> do_float_above_all(const std::string& label) override;
  base::Result<void> do_order_front(const std::string& label) override;
  base::Result<void> do_set_ignore_cursor_events(const std::string& label, bool ignore) override;
  void* do_native_handle(const std::string& label) const override;
  std::string do_page_uri(const std::string& label) const override;

  base::Result<void> do_set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) override;
  base::Result<void> do_create_tray(const TraySpec& spec) override;
  base::Result<void> do_set_menu_item_text(const MenuOwner& owner, const std::string& id,
                                           const std::string& text) override;
  base::Result<void> do_set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) override;
  base::Result<bool> do_menu_item_checked(const MenuOwner& owner, const std::string& id) const override;

  // Tests run with the same rule as the GTK backend: a window operation off
  // the main thread ends the test program, naming the operation.
  void on_wrong_thread(const char* operation) const override;

 public:
  int run() override;
  void exit(int code) override;
  void terminate(int code) override;

  // Test controls.
  MockWindow* window(const std::string& label);
  const std::string& bridge_script() const { return bridge_script_; }
  const std::string& message_handler() const { return handler_; }
  const std::string& csp() const { return csp_; }
  // Sends a page message as the window's web view would, and waits (draining
  // the main queue) for the answer.
  base::Result<base::Json> send(const std::string& label, const std::string& message,
                                std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Builds a well-formed message for the window's page.
  std::string message(const std::string& cmd, const base::Json& args = base::Json::object()) const;
  static constexpr const char* kToken = "test-token";
  void set_page_uri(const std::string& label, std::string uri);
  void start_page(const std::string& label);  // as a new document loading
  void request_close(const std::string& label, bool* prevented = nullptr);
  // Delivers an event as the windowing system would (drops, focus, resizes).
  void deliver(WindowEvent& event);

  // Trays by id, their menus kept up to date.
  const std::map<std::string, TraySpec>& trays() const { return trays_; }
  // The live items of a window's menu bar or a tray's menu; nullptr when there is none.
  const std::vector<MenuItem>* menu(const MenuOwner& owner) const;
  // Clicks an item as a person would: a check item flips its mark first, an
  // item with an id reports to the application, a standard item acts
  // natively. False when the owner has no such item.
  bool click(const MenuOwner& owner, const std::string& id);
  bool click_standard(const std::string& label, StandardAction action);
  // Presses a key combination ("Ctrl+T") in a window: clicks the menu-bar item
  // whose shortcut it is. False when no item has it, or when the shortcut
  // belongs to the focused page (the editing items).
  bool press(const std::string& label, const std::string& keys);
  // What standard items did, in order.
  const std::vector<StandardAction>& standard_actions() const { return standard_actions_; }
  // Set once terminate() was called.
  std::optional<int> terminated() const { return terminated_; }
  // The primary monitor it reports; nullopt: the display names none.
  std::optional<Monitor> monitor = Monitor{0, 0, 1440, 900, 1};
  // Set once exit() (or terminate()) ended the loop.
  std::optional<int> exited() const { return exiting_ ? std::optional<int>(exit_code_) : std::nullopt; }

 private:
  // The next queued task, waiting for one until `until`; none when none came.
  std::function<void()> take_until(std::chrono::steady_clock::time_point until);

  std::thread::id main_thread_;
  BackendDelegate* delegate_ = nullptr;
  std::string bridge_script_, handler_, csp_, scheme_ = "app";
  std::map<std::string, MockWindow> windows_;
  std::mutex mutex_;  // guards queue_
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool exiting_ = false;
  int exit_code_ = 0;
  std::map<std::string, TraySpec> trays_;
  std::vector<StandardAction> standard_actions_;
  std::optional<int> terminated_;

  std::vector<MenuItem>* menu_items(const MenuOwner& owner);
  void act(const std::string& label, const MenuItem& item);
};

}  // namespace fw
