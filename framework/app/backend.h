// The windowing system behind the framework. Two implementations: GTK with
// WebKitGTK for the real application, and an in-memory one for tests.
// Every method but post() is called on the main thread only.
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

  virtual base::Result<void> create_window(const WindowSpec& spec, std::string_view url) = 0;
  virtual bool has_window(const std::string& label) const = 0;
  virtual std::vector<std::string> window_labels() const = 0;
  virtual void destroy_window(const std::string& label) = 0;
  virtual void eval(const std::string& label, const std::string& script) = 0;

  virtual base::Result<void> show(const std::string& label) = 0;
  virtual base::Result<void> hide(const std::string& label) = 0;
  virtual base::Result<void> focus(const std::string& label) = 0;
  virtual base::Result<void> unminimize(const std::string& label) = 0;
  virtual base::Result<void> minimize(const std::string& label) = 0;
  virtual base::Result<void> set_size(const std::string& label, Size size) = 0;
  virtual base::Result<Size> inner_size(const std::string& label) const = 0;
  virtual base::Result<bool> is_visible(const std::string& label) const = 0;
  virtual base::Result<bool> is_fullscreen(const std::string& label) const = 0;
  virtual base::Result<void> set_fullscreen(const std::string& label, bool on) = 0;
  virtual base::Result<void> maximize(const std::string& label) = 0;
  virtual base::Result<void> unmaximize(const std::string& label) = 0;
  virtual base::Result<bool> is_maximized(const std::string& label) const = 0;
  virtual base::Result<bool> is_minimized(const std::string& label) const = 0;
  virtual base::Result<bool> is_focused(const std::string& label) const = 0;
  // As if the user closed the window: the close-request handlers run first and may keep it.
  virtual base::Result<void> request_close_window(const std::string& label) = 0;
  // Moves the window with the pointer while the button just pressed on its page stays down.
  virtual base::Result<void> start_dragging(const std::string& label) = 0;
  // The desktop's primary monitor; an error when the display names none.
  virtual base::Result<Monitor> primary_monitor() const = 0;
  virtual base::Result<Frame> outer_frame(const std::string& label) const = 0;
  // Moves the window's outer top-left corner to x, y (logical).
  virtual base::Result<void> set_position(const std::string& label, double x, double y) = 0;
  virtual base::Result<void> set_always_on_top(const std::string& label, bool on) = 0;
  // Makes the window float above every other one, full-screen windows
  // included, without ever taking the keyboard focus. For small windows that
  // are built hidden; it applies from their next show.
  virtual base::Result<void> float_above_all(const std::string& label) = 0;
  // Brings the window to the front without activating it.
  virtual base::Result<void> order_front(const std::string& label) = 0;
  // true: pointer events pass through the window to the ones below it.
  virtual base::Result<void> set_ignore_cursor_events(const std::string& label, bool ignore) = 0;
  // The toolkit's own window object (GtkWindow*), for platform modules.
  virtual void* native_handle(const std::string& label) const = 0;
  virtual std::string page_uri(const std::string& label) const = 0;

  // A window's menu bar; replaces the window's earlier one.
  virtual base::Result<void> set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) = 0;
  // A tray icon with its menu. Succeeds without a tray on the desktop; the
  // icon is then simply not shown.
  virtual base::Result<void> create_tray(const TraySpec& spec) = 0;
  virtual base::Result<void> set_menu_item_text(const MenuOwner& owner, const std::string& id,
                                                const std::string& text) = 0;
  virtual base::Result<void> set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) = 0;
  virtual base::Result<bool> menu_item_checked(const MenuOwner& owner, const std::string& id) const = 0;

  // Runs until exit(); returns the exit code.
  virtual int run() = 0;
  virtual void exit(int code) = 0;
  // Ends the process at once with code: nothing is unwound, queued work is dropped.
  virtual void terminate(int code) = 0;
};

}  // namespace fw
