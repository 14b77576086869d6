// The windowing system behind the framework. Two implementations: GTK with
// WebKitGTK for the real application, and an in-memory one for tests.
// Window, menu and tray operations are called on the main thread only: each
// public one checks the thread, then calls its do_ implementation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "framework/app/menu.h"
#include "framework/app/window_event.h"
#include "framework/app/window_spec.h"
#include "framework/bridge/invocation.h"
#include "framework/runtime/main_loop.h"

namespace fw {

struct AssetResponse;

// Where a download the page started is saved: a path, or nothing to cancel it.
using DownloadAnswer = std::function<void(std::optional<std::string> path)>;

// What the backend asks of the framework. Called on the main thread.
class BackendDelegate {
 public:
  virtual ~BackendDelegate() = default;
  // A page's bridge message; expected_token is the one given to that page.
  virtual void on_message(const std::string& label, std::string_view page_uri, std::string_view expected_token,
                          std::string_view message, const Reply& reply) = 0;
  virtual void on_page_started(const std::string& label) = 0;
  virtual void on_window_event(WindowEvent& event) = 0;
  virtual base::Result<AssetResponse> on_asset_request(std::string_view path) = 0;
  virtual void on_loop_ready() = 0;
  virtual bool on_exit_requested(int code) = 0;  // true: go ahead
  // The user chose the application menu's Quit.
  virtual void on_quit_requested(int code) = 0;
  // A click on a menu or tray item that has an id.
  virtual void on_menu_event(const std::string& id) = 0;
  // The page of window `label` started a download (a link with a download
  // attribute, a blob: or data: address). Nothing is written until answer is
  // called, on the main thread, with a path.
  virtual void on_download(const std::string& label, const std::string& suggested_name, DownloadAnswer answer) = 0;
};

struct Size {
  double width = 0, height = 0;
};

// A monitor's place on the desktop in physical pixels, and its scale factor
// (physical pixels per logical unit).
struct Monitor {
  double x = 0, y = 0, width = 0, height = 0;
  double scale = 1;
};

// A window's outer frame, in logical units.
struct Frame {
  double x = 0, y = 0, width = 0, height = 0;
};

class Backend : public MainLoop {
 public:
  virtual void set_delegate(BackendDelegate* delegate) = 0;
  // The bridge script given to every page, with @TOKEN@ and @LABEL@ filled per
  // page, and the name of the script message handler it posts to.
  virtual void set_bridge_script(std::string script, std::string handler) = 0;
  virtual void set_content_security_policy(std::string csp) = 0;
  // Served on "<scheme>://localhost/".
  virtual void set_asset_scheme(std::string scheme) = 0;

  base::Result<void> create_window(const WindowSpec& spec, std::string_view url) {
    check_main_thread("create_window");
    return do_create_window(spec, url);
  }
  bool has_window(const std::string& label) const {
    check_main_thread("has_window");
    return do_has_window(label);
  }
  std::vector<std::string> window_labels() const {
    check_main_thread("window_labels");
    return do_window_labels();
  }
  void destroy_window(const std::string& label) {
    check_main_thread("destroy_window");
    do_destroy_window(label);
  }
  void eval(const std::string& label, const std::string& script) {
    check_main_thread("eval");
    do_eval(label, script);
  }

  base::Result<void> show(const std::string& label) {
    check_main_thread("show");
    return do_show(label);
  }
  base::Result<void> hide(const std::string& label) {
    check_main_thread("hide");
    return do_hide(label);
  }
  base::Result<void> focus(const std::string& label) {
    check_main_thread("focus");
    return do_focus(label);
  }
  base::Result<void> unminimize(const std::string& label) {
    check_main_thread("unminimize");
    return do_unminimize(label);
  }
  base::Result<void> minimize(const std::string& label) {
    check_main_thread("minimize");
    return do_minimize(label);
  }
  base::Result<void> set_size(const std::string& label, Size size) {
    check_main_thread("set_size");
    return do_set_size(label, size);
  }
  base::Result<Size> inner_size(const std::string& label) const {
    check_main_thread("inner_size");
    return do_inner_size(label);
  }
  base::Result<bool> is_visible(const std::string& label) const {
    check_main_thread("is_visible");
    return do_is_visible(label);
  }
  base::Result<bool> is_fullscreen(const std::string& label) const {
    check_main_thread("is_fullscreen");
    return do_is_fullscreen(label);
  }
  base::Result<void> set_fullscreen(const std::string& label, bool on) {
    check_main_thread("set_fullscreen");
    return do_set_fullscreen(label, on);
  }
  base::Result<void> maximize(const std::string& label) {
    check_main_thread("maximize");
    return do_maximize(label);
  }
  base::Result<void> unmaximize(const std::string& label) {
    check_main_thread("unmaximize");
    return do_unmaximize(label);
  }
  base::Result<bool> is_maximized(const std::string& label) const {
    check_main_thread("is_maximized");
    return do_is_maximized(label);
  }
  base::Result<bool> is_minimized(const std::string& label) const {
    check_main_thread("is_minimized");
    return do_is_minimized(label);
  }
  base::Result<bool> is_focused(const std::string& label) const {
    check_main_thread("is_focused");
    return do_is_focused(label);
  }
  // As if the user closed the window: the close-request handlers run first and may keep it.
  base::Result<void> request_close_window(const std::string& label) {
    check_main_thread("request_close_window");
    return do_request_close_window(label);
  }
  // Moves the window with the pointer while the button just pressed on its page stays down.
  base::Result<void> start_dragging(const std::string& label) {
    check_main_thread("start_dragging");
    return do_start_dragging(label);
  }
  // The desktop's primary monitor; an error when the display names none.
  base::Result<Monitor> primary_monitor() const {
    check_main_thread("primary_monitor");
    return do_primary_monitor();
  }
  base::Result<Frame> outer_frame(const std::string& label) const {
    check_main_thread("outer_frame");
    return do_outer_frame(label);
  }
  // Moves the window's outer top-left corner to x, y (logical).
  base::Result<void> set_position(const std::string& label, double x, double y) {
    check_main_thread("set_position");
    return do_set_position(label, x, y);
  }
  base::Result<void> set_always_on_top(const std::string& label, bool on) {
    check_main_thread("set_always_on_top");
    return do_set_always_on_top(label, on);
  }
  // Makes the window float above every other one, full-screen windows
  // included, without ever taking the keyboard focus. For small windows that
  // are built hidden; it applies from their next show.
  base::Result<void> float_above_all(const std::string& label) {
    check_main_thread("float_above_all");
    return do_float_above_all(label);
  }
  // Brings the window to the front without activating it.
  base::Result<void> order_front(const std::string& label) {
    check_main_thread("order_front");
    return do_order_front(label);
  }
  // true: pointer events pass through the window to the ones below it.
  base::Result<void> set_ignore_cursor_events(const std::string& label, bool ignore) {
    check_main_thread("set_ignore_cursor_events");
    return do_set_ignore_cursor_events(label, ignore);
  }
  // The toolkit's own window object (GtkWindow*), for platform modules.
  void* native_handle(const std::string& label) const {
    check_main_thread("native_handle");
    return do_native_handle(label);
  }
  std::string page_uri(const std::string& label) const {
    check_main_thread("page_uri");
    return do_page_uri(label);
  }

  // A window's menu bar; replaces the window's earlier one.
  base::Result<void> set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) {
    check_main_thread("set_window_menu");
    return do_set_window_menu(label, menus);
  }
  // A tray icon with its menu. Succeeds without a tray on the desktop; the
  // icon is then simply not shown.
  base::Result<void> create_tray(const TraySpec& spec) {
    check_main_thread("create_tray");
    return do_create_tray(spec);
  }
  base::Result<void> set_menu_item_text(const MenuOwner& owner, const std::string& id, const std::string& text) {
    check_main_thread("set_menu_item_text");
    return do_set_menu_item_text(owner, id, text);
  }
  base::Result<void> set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) {
    check_main_thread("set_menu_item_checked");
    return do_set_menu_item_checked(owner, id, checked);
  }
  base::Result<bool> menu_item_checked(const MenuOwner& owner, const std::string& id) const {
    check_main_thread("menu_item_checked");
    return do_menu_item_checked(owner, id);
  }

  // Runs until exit(); returns the exit code.
  virtual int run() = 0;
  virtual void exit(int code) = 0;
  // Ends the process at once with code: nothing is unwound, queued work is dropped.
  virtual void terminate(int code) = 0;

 protected:
  // The operations themselves; the public methods above call them once the
  // thread is checked.
  virtual base::Result<void> do_create_window(const WindowSpec& spec, std::string_view url) = 0;
  virtual bool do_has_window(const std::string& label) const = 0;
  virtual std::vector<std::string> do_window_labels() const = 0;
  virtual void do_destroy_window(const std::string& label) = 0;
  virtual void do_eval(const std::string& label, const std::string& script) = 0;
  virtual base::Result<void> do_show(const std::string& label) = 0;
  virtual base::Result<void> do_hide(const std::string& label) = 0;
  virtual base::Result<void> do_focus(const std::string& label) = 0;
  virtual base::Result<void> do_unminimize(const std::string& label) = 0;
  virtual base::Result<void> do_minimize(const std::string& label) = 0;
  virtual base::Result<void> do_set_size(const std::string& label, Size size) = 0;
  virtual base::Result<Size> do_inner_size(const std::string& label) const = 0;
  virtual base::Result<bool> do_is_visible(const std::string& label) const = 0;
  virtual base::Result<bool> do_is_fullscreen(const std::string& label) const = 0;
  virtual base::Result<void> do_set_fullscreen(const std::string& label, bool on) = 0;
  virtual base::Result<void> do_maximize(const std::string& label) = 0;
  virtual base::Result<void> do_unmaximize(const std::string& label) = 0;
  virtual base::Result<bool> do_is_maximized(const std::string& label) const = 0;
  virtual base::Result<bool> do_is_minimized(const std::string& label) const = 0;
  virtual base::Result<bool> do_is_focused(const std::string& label) const = 0;
  virtual base::Result<void> do_request_close_window(const std::string& label) = 0;
  virtual base::Result<void> do_start_dragging(const std::string& label) = 0;
  virtual base::Result<Monitor> do_primary_monitor() const = 0;
  virtual base::Result<Frame> do_outer_frame(const std::string& label) const = 0;
  virtual base::Result<void> do_set_position(const std::string& label, double x, double y) = 0;
  virtual base::Result<void> do_set_always_on_top(const std::string& label, bool on) = 0;
  virtual base::Result<void> do_float_above_all(const std::string& label) = 0;
  virtual base::Result<void> do_order_front(const std::string& label) = 0;
  virtual base::Result<void> do_set_ignore_cursor_events(const std::string& label, bool ignore) = 0;
  virtual void* do_native_handle(const std::string& label) const = 0;
  virtual std::string do_page_uri(const std::string& label) const = 0;
  virtual base::Result<void> do_set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) = 0;
  virtual base::Result<void> do_create_tray(const TraySpec& spec) = 0;
  virtual base::Result<void> do_set_menu_item_text(const MenuOwner& owner, const std::string& id,
                                                   const std::string& text) = 0;
  virtual base::Result<void> do_set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) = 0;
  virtual base::Result<bool> do_menu_item_checked(const MenuOwner& owner, const std::string& id) const = 0;

  // A main-thread operation came from another thread; the line naming it is
  // already logged. The GTK backend stops the program outside release builds,
  // the in-memory one always, so tests catch the caller that forgot to post.
  virtual void on_wrong_thread(const char* operation) const = 0;

 private:
  void check_main_thread(const char* operation) const;
};

}  // namespace fw
