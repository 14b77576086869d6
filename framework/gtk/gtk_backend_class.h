// The GTK backend's one class, shared by the files that implement it by job:
// gtk_backend.cpp (main loop, lifetime), gtk_windows.cpp, gtk_window_placement.cpp,
// gtk_window_signals.cpp, gtk_menus.cpp (menu bars and trays), gtk_drag_drop.cpp,
// gtk_downloads.cpp, gtk_asset_scheme.cpp and gtk_automation.cpp. Everything here is
// owned by the GTK main thread.
#pragma once

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/gobject_owner.h"
#include "base/result.h"
#include "framework/bridge/origin.h"
#include "framework/gtk/gtk_backend.h"

namespace fw::gtk_backend {

class GtkBackend;

struct WindowRecord {
  GtkBackend* backend = nullptr;
  std::string label;
  std::string token;
  WindowSpec spec;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  base::GObjectOwner<WebKitUserContentManager> content;
  GtkWidget* box = nullptr;  // the menu bar, if any, above the web view
  GtkWidget* menubar = nullptr;
  int menubar_height = 0;
  GtkAccelGroup* accel = nullptr;
  bool fullscreen = false;
  bool maximized = false;
  bool minimized = false;
  bool floating = false;  // override-redirect: no window manager moves it
  // Where the window was when it was last hidden: GTK would place it anew when shown again.
  std::optional<GdkPoint> hidden_at;
  // The last button press on the page, which a window drag starts from.
  guint press_button = 0;
  double press_x_root = 0, press_y_root = 0;
  guint32 press_time = 0;
  // A press took the page's tooltip away until the pointer moves from where it pressed
  // or leaves; a tooltip the page named meanwhile is given back then.
  bool tooltip_held = false;
  bool tooltip_named = false;
  int width = 0, height = 0;  // the page's size as last reported
  bool file_drag = false;     // files are being dragged over the page
  guint drag_leave_source = 0;
};

// Hides the window and remembers where it was; shows it again there.
void hide_in_place(WindowRecord& record);
void show_in_place(WindowRecord& record);

struct TrayRecord {
  base::GObjectOwner<AppIndicator> indicator;
  base::GObjectOwner<GtkWidget> menu;
  base::GObjectOwner<GObject> status_icon;  // stands in for the indicator without a session bus
};

// What one menu item does when activated.
struct ItemAction {
  GtkBackend* backend;
  std::string id;
  std::string window_label;  // the window whose menu bar holds the item; empty for a tray
  bool standard;
  StandardAction action;
};

class GtkBackend final : public Backend {
 public:
  GtkBackend(GtkBackendOptions options, bool draw_without_gpu);

  ~GtkBackend() override;

  // MainLoop
  void post(std::function<void()> fn) override;
  bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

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

 public:
  void terminate(int code) override;

  int run() override;
  void exit(int code) override;

 private:
  // GTK and WebKit are not thread-safe: outside release builds, a window,
  // menu or tray operation from any other thread aborts once its name is
  // logged, so the caller that forgot to post is found at once.
  void on_wrong_thread(const char* operation) const override;

  template <typename Fn>
  base::Result<void> with_window(const std::string& label, Fn fn) {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    fn(*it->second);
    return {};
  }

  // An XEmbed tray icon that opens the menu on either button.
  static base::GObjectOwner<GObject> status_icon(const TraySpec& spec, GtkWidget* menu);

  GtkWidget* find_item(const MenuOwner& owner, const std::string& id) const;

  void drop_items(const MenuOwner& owner);

  GtkWidget* build_item(const MenuItem& item, const MenuOwner& owner, const std::string& window_label,
                        GtkAccelGroup* accel);

  static void on_item_activate(GtkMenuItem*, gpointer data);

  void run_standard(StandardAction action, const std::string& label);

  void ensure_context();

  bool is_app_uri(const char* uri) const;

  // --- signal handlers -----------------------------------------------------

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer data);

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data);

  bool navigation_allowed(const char* uri) const;

  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer);

  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer data);

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data);

  static gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data);

  static void on_destroy(GtkWidget*, gpointer data);
  // Cuts every tie from the window's widgets to its record, before the record goes.
  void detach(WindowRecord& record);

  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* state, gpointer data);

  static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data);
  static gboolean on_pointer_motion(GtkWidget*, GdkEventMotion* event, gpointer data);
  static gboolean on_pointer_leave(GtkWidget*, GdkEventCrossing*, gpointer data);
  static void on_has_tooltip(GObject* view, GParamSpec*, gpointer data);

  static void on_size_allocate(GtkWidget*, GdkRectangle* allocation, gpointer data);

  static bool offers_files(GdkDragContext* context);

  static void send_drag_event(WindowRecord* record, WindowEventKind kind, double x, double y,
                              std::vector<std::string> paths = {});

  static void cancel_drag_leave(WindowRecord* record);

  static gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer data);

  static void on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data);

  static gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data);

  static void on_drag_data_received(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                    GtkSelectionData* selection, guint, guint time, gpointer data);

  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data);

  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data);

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data);

  static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data);

  static gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_filename, gpointer data);

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data);

  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data);

  GtkBackendOptions options_;
  std::thread::id main_thread_;
  bool draw_without_gpu_;  // web views draw pages directly, without GL compositing
  BackendDelegate* delegate_ = nullptr;
  std::string bridge_script_;
  std::string handler_;  // the script message handler pages post to
  std::string csp_;
  std::string scheme_ = "app";
  std::optional<Origin> dev_origin_;
  base::GObjectOwner<WebKitWebContext> context_;
  std::map<std::string, std::unique_ptr<WindowRecord>> windows_;
  // Items with an id, by menu; each holds a reference so that a lookup never
  // meets a destroyed widget.
  std::map<MenuOwner, std::map<std::string, base::GObjectOwner<GtkWidget>>> menu_items_;
  std::map<std::string, TrayRecord> trays_;
  base::GObjectOwner<GDBusConnection> session_bus_;
  int exit_code_ = 0;
  bool exiting_ = false;
};

}  // namespace fw::gtk_backend
