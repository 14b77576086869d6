#include "framework/gtk/gtk_backend.h"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "base/log.h"
#include "framework/assets/asset_store.h"
#include "framework/bridge/origin.h"
#include "base/log.h"
#include "framework/gtk/floating_windows.h"

namespace fw {
namespace {

constexpr const char* kHandlerName = "tolvek";

std::string random_token() {
  std::random_device device;
  static const char digits[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 32; ++i) token.push_back(digits[device() % 16]);
  return token;
}

std::string json_string_literal(const std::string& text) { return base::dump_json(base::Json(text)); }

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

class GtkBackend;

struct WindowRecord {
  GtkBackend* backend = nullptr;
  std::string label;
  std::string token;
  WindowSpec spec;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  GtkWidget* box = nullptr;  // the menu bar, if any, above the web view
  GtkWidget* menubar = nullptr;
  int menubar_height = 0;
  GtkAccelGroup* accel = nullptr;
  bool fullscreen = false;
  bool maximized = false;
  bool minimized = false;
  // The last button press on the page, which a window drag starts from.
  guint press_button = 0;
  double press_x_root = 0, press_y_root = 0;
  guint32 press_time = 0;
  int width = 0, height = 0;  // the page's size as last reported
  bool file_drag = false;     // files are being dragged over the page
  guint drag_leave_source = 0;
};

struct TrayRecord {
  AppIndicator* indicator = nullptr;
  GtkWidget* menu = nullptr;
  GObject* status_icon = nullptr;  // stands in for the indicator without a session bus
};

// What one menu item does when activated.
struct ItemAction {
  GtkBackend* backend;
  std::string id;
  std::string window_label;  // the window whose menu bar holds the item; empty for a tray
  bool standard;
  StandardAction action;
};

const char* gdk_key_name(const std::string& key) {
  static const std::map<std::string, const char*> kNames = {{"space", "space"},
                                                            {"tab", "Tab"},
                                                            {"enter", "Return"},
                                                            {"escape", "Escape"},
                                                            {"backspace", "BackSpace"},
                                                            {"delete", "Delete"},
                                                            {"insert", "Insert"},
                                                            {"home", "Home"},
                                                            {"end", "End"},
                                                            {"pageup", "Page_Up"},
                                                            {"pagedown", "Page_Down"},
                                                            {"up", "Up"},
                                                            {"down", "Down"},
                                                            {"left", "Left"},
                                                            {"right", "Right"},
                                                            {"plus", "plus"},
                                                            {"minus", "minus"},
                                                            {"comma", "comma"},
                                                            {"period", "period"},
                                                            {"semicolon", "semicolon"},
                                                            {"slash", "slash"},
                                                            {"equal", "equal"}};
  auto it = kNames.find(key);
  return it == kNames.end() ? nullptr : it->second;
}

bool to_gdk(const Accelerator& accelerator, guint& key, GdkModifierType& mods) {
  if (accelerator.key.size() == 1) {
    key = gdk_unicode_to_keyval(static_cast<guint32>(accelerator.key[0]));
  } else if (accelerator.key[0] == 'f' && !gdk_key_name(accelerator.key)) {
    std::string name = "F" + accelerator.key.substr(1);
    key = gdk_keyval_from_name(name.c_str());
  } else {
    const char* name = gdk_key_name(accelerator.key);
    key = name ? gdk_keyval_from_name(name) : GDK_KEY_VoidSymbol;
  }
  if (key == GDK_KEY_VoidSymbol || key == 0) return false;
  int m = 0;
  if (accelerator.ctrl) m |= GDK_CONTROL_MASK;
  if (accelerator.shift) m |= GDK_SHIFT_MASK;
  if (accelerator.alt) m |= GDK_MOD1_MASK;
  if (accelerator.super) m |= GDK_SUPER_MASK;
  mods = static_cast<GdkModifierType>(m);
  return true;
}

const char* editing_command(StandardAction action) {
  switch (action) {
    case StandardAction::Undo:
      return WEBKIT_EDITING_COMMAND_UNDO;
    case StandardAction::Redo:
      return WEBKIT_EDITING_COMMAND_REDO;
    case StandardAction::Cut:
      return WEBKIT_EDITING_COMMAND_CUT;
    case StandardAction::Copy:
      return WEBKIT_EDITING_COMMAND_COPY;
    case StandardAction::Paste:
      return WEBKIT_EDITING_COMMAND_PASTE;
    case StandardAction::SelectAll:
      return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    default:
      return nullptr;
  }
}

class GtkBackend final : public Backend {
 public:
  explicit GtkBackend(GtkBackendOptions options)
      : options_(std::move(options)), main_thread_(std::this_thread::get_id()) {
    if (!options_.dev_url.empty()) dev_origin_ = parse_origin(options_.dev_url);
  }

  ~GtkBackend() override {
    for (auto& [owner, items] : menu_items_)
      for (auto& [id, widget] : items) g_object_unref(widget);
    menu_items_.clear();
    for (auto& [id, tray] : trays_) {
      if (tray.indicator) g_object_unref(tray.indicator);
      if (tray.status_icon) g_object_unref(tray.status_icon);
      gtk_widget_destroy(tray.menu);
      g_object_unref(tray.menu);
    }
    trays_.clear();
    if (session_bus_) g_object_unref(session_bus_);
    for (auto& [label, record] : windows_) {
      cancel_drag_leave(record.get());
      if (record->window) {
        g_signal_handlers_disconnect_by_data(record->window, record.get());
        gtk_widget_destroy(record->window);
      }
    }
    windows_.clear();
    if (context_) g_object_unref(context_);
  }

  // MainLoop
  void post(std::function<void()> fn) override {
    auto* boxed = new std::function<void()>(std::move(fn));
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }
  bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

  void set_delegate(BackendDelegate* delegate) override { delegate_ = delegate; }
  void set_bridge_script(std::string script) override { bridge_script_ = std::move(script); }
  void set_content_security_policy(std::string csp) override { csp_ = std::move(csp); }
  void set_asset_scheme(std::string scheme) override { scheme_ = std::move(scheme); }

  base::Result<void> create_window(const WindowSpec& spec, std::string_view url) override {
    if (windows_.count(spec.label)) return base::Error{"a window with label `" + spec.label + "` already exists"};
    ensure_context();
    auto record = std::make_unique<WindowRecord>();
    record->backend = this;
    record->label = spec.label;
    record->token = random_token();
    record->spec = spec;

    record->content = webkit_user_content_manager_new();
    std::string script = replace_all(bridge_script_, "@TOKEN@", json_string_literal(record->token));
    script = replace_all(script, "@LABEL@", json_string_literal(spec.label));
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(record->content, user_script);
    webkit_user_script_unref(user_script);
    webkit_user_content_manager_register_script_message_handler_with_reply(record->content, kHandlerName, nullptr);
    g_signal_connect(record->content, "script-message-with-reply-received::tolvek", G_CALLBACK(on_script_message),
                     record.get());

    record->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                                record->content, "is-controlled-by-automation",
                                                options_.automation ? TRUE : FALSE, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(record->view);
    webkit_settings_set_enable_developer_extras(settings, options_.developer_tools);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, options_.developer_tools);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);

    g_signal_connect(record->view, "decide-policy", G_CALLBACK(on_decide_policy), record.get());
    g_signal_connect(record->view, "permission-request", G_CALLBACK(on_permission_request), record.get());
    g_signal_connect(record->view, "load-changed", G_CALLBACK(on_load_changed), record.get());
    g_signal_connect(record->view, "context-menu", G_CALLBACK(on_context_menu), record.get());
    g_signal_connect(record->view, "button-press-event", G_CALLBACK(on_button_press), record.get());
    g_signal_connect(record->view, "size-allocate", G_CALLBACK(on_size_allocate), record.get());
    if (spec.drag_drop) {
      // Files dropped on the window reach the application as paths, not the page as web drops.
      g_signal_connect(record->view, "drag-motion", G_CALLBACK(on_drag_motion), record.get());
      g_signal_connect(record->view, "drag-leave", G_CALLBACK(on_drag_leave), record.get());
      g_signal_connect(record->view, "drag-drop", G_CALLBACK(on_drag_drop), record.get());
      g_signal_connect(record->view, "drag-data-received", G_CALLBACK(on_drag_data_received), record.get());
    }

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    record->window = window;
    gtk_window_set_title(GTK_WINDOW(window), spec.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(spec.width), static_cast<int>(spec.height));
    if (spec.min_width || spec.min_height) {
      GdkGeometry hints{};
      hints.min_width = static_cast<int>(spec.min_width.value_or(0));
      hints.min_height = static_cast<int>(spec.min_height.value_or(0));
      gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    if (spec.resizable)
      gtk_window_set_resizable(GTK_WINDOW(window), TRUE);
    else
      gtk::hold_size(GTK_WINDOW(window), spec.width, spec.height);
    if (spec.custom_title_bar) {
      // An empty title bar widget: GTK keeps the frame and resize edges, the
      // page draws its own title bar and asks us to move the window.
      GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
      gtk_widget_set_size_request(bar, -1, 0);
      gtk_widget_set_no_show_all(bar, TRUE);
      gtk_window_set_titlebar(GTK_WINDOW(window), bar);
    }
    gtk_window_set_decorated(GTK_WINDOW(window), spec.decorations);
    if (spec.transparent) {
      GdkScreen* screen = gtk_widget_get_screen(window);
      if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, visual);
      gtk_widget_set_app_paintable(window, TRUE);
      GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(record->view, &clear);
    }
    gtk_window_set_keep_above(GTK_WINDOW(window), spec.always_on_top);
    if (spec.visible_on_all_workspaces) gtk_window_stick(GTK_WINDOW(window));
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), spec.skip_taskbar);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window), spec.skip_taskbar);
    gtk_window_set_accept_focus(GTK_WINDOW(window), spec.focus);
    if (spec.x && spec.y)
      gtk_window_move(GTK_WINDOW(window), static_cast<int>(*spec.x), static_cast<int>(*spec.y));
    else if (spec.center)
      gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    if (spec.maximized) gtk_window_maximize(GTK_WINDOW(window));
    if (spec.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));

    record->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_end(GTK_BOX(record->box), GTK_WIDGET(record->view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), record->box);
    gtk_widget_show(record->box);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), record.get());
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), record.get());
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), record.get());
    g_signal_connect(window, "focus-in-event", G_CALLBACK(on_focus_in), record.get());
    g_signal_connect(window, "focus-out-event", G_CALLBACK(on_focus_out), record.get());

    std::string target(url);
    webkit_web_view_load_uri(record->view, target.c_str());
    gtk_widget_show(GTK_WIDGET(record->view));
    if (spec.visible) gtk_widget_show(window);
    windows_.emplace(spec.label, std::move(record));
    return {};
  }

  bool has_window(const std::string& label) const override { return windows_.count(label) > 0; }
  std::vector<std::string> window_labels() const override {
    std::vector<std::string> labels;
    for (const auto& [label, record] : windows_) labels.push_back(label);
    return labels;
  }
  void destroy_window(const std::string& label) override {
    auto it = windows_.find(label);
    if (it != windows_.end() && it->second->window) gtk_widget_destroy(it->second->window);
  }
  void eval(const std::string& label, const std::string& script) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    webkit_web_view_evaluate_javascript(it->second->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  base::Result<void> show(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_widget_show(r.window); });
  }
  base::Result<void> hide(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_widget_hide(r.window); });
  }
  base::Result<void> focus(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_window_present(GTK_WINDOW(r.window)); });
  }
  base::Result<void> unminimize(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_window_deiconify(GTK_WINDOW(r.window)); });
  }
  base::Result<void> minimize(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_window_iconify(GTK_WINDOW(r.window)); });
  }
  base::Result<void> set_size(const std::string& label, Size size) override {
    return with_window(label, [size](WindowRecord& r) {
      if (!r.spec.resizable) return gtk::hold_size(GTK_WINDOW(r.window), size.width, size.height);
      gtk_window_resize(GTK_WINDOW(r.window), static_cast<int>(size.width), static_cast<int>(size.height));
    });
  }
  base::Result<Size> inner_size(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(it->second->view), &allocation);
    return Size{static_cast<double>(allocation.width), static_cast<double>(allocation.height)};
  }
  base::Result<bool> is_visible(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    return static_cast<bool>(gtk_widget_get_visible(it->second->window));
  }
  base::Result<bool> is_fullscreen(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    return it->second->fullscreen;
  }
  base::Result<void> set_fullscreen(const std::string& label, bool on) override {
    return with_window(label, [on](WindowRecord& r) {
      if (on)
        gtk_window_fullscreen(GTK_WINDOW(r.window));
      else
        gtk_window_unfullscreen(GTK_WINDOW(r.window));
    });
  }
  base::Result<void> maximize(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_window_maximize(GTK_WINDOW(r.window)); });
  }
  base::Result<void> unmaximize(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk_window_unmaximize(GTK_WINDOW(r.window)); });
  }
  base::Result<bool> is_maximized(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    return it->second->maximized;
  }
  base::Result<bool> is_minimized(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    return it->second->minimized;
  }
  base::Result<bool> is_focused(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    return static_cast<bool>(gtk_window_is_active(GTK_WINDOW(it->second->window)));
  }
  base::Result<void> request_close_window(const std::string& label) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    // Straight to the handlers rather than through a synthesised delete
    // event: whoever takes over the window's close button (its title-bar
    // integration) must not take this request for a click on it.
    GtkWidget* window = it->second->window;
    if (delegate_) {
      WindowEvent event{label, WindowEventKind::CloseRequested};
      delegate_->on_window_event(event);
      if (*event.prevent_close) return {};
    }
    auto still = windows_.find(label);
    if (still != windows_.end() && still->second->window == window) gtk_widget_destroy(window);
    return {};
  }
  base::Result<void> start_dragging(const std::string& label) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    WindowRecord& r = *it->second;
    if (r.press_button == 0) return base::Error{"no pointer press to start a window drag from"};
    gtk_window_begin_move_drag(GTK_WINDOW(r.window), static_cast<gint>(r.press_button),
                               static_cast<gint>(r.press_x_root), static_cast<gint>(r.press_y_root), r.press_time);
    return {};
  }
  base::Result<Monitor> primary_monitor() const override { return gtk::primary_monitor(gdk_display_get_default()); }
  base::Result<Frame> outer_frame(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    return gtk::outer_frame(GTK_WINDOW(it->second->window));
  }
  base::Result<void> set_position(const std::string& label, double x, double y) override {
    return with_window(label, [x, y](WindowRecord& r) { gtk::move_window(GTK_WINDOW(r.window), x, y); });
  }
  base::Result<void> set_always_on_top(const std::string& label, bool on) override {
    return with_window(label, [on](WindowRecord& r) { gtk_window_set_keep_above(GTK_WINDOW(r.window), on); });
  }
  base::Result<void> float_above_all(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk::float_above_all(GTK_WINDOW(r.window)); });
  }
  base::Result<void> order_front(const std::string& label) override {
    return with_window(label, [](WindowRecord& r) { gtk::order_front(GTK_WINDOW(r.window)); });
  }
  base::Result<void> set_ignore_cursor_events(const std::string& label, bool ignore) override {
    return with_window(label,
                       [ignore](WindowRecord& r) { gtk::set_ignore_cursor_events(GTK_WINDOW(r.window), ignore); });
  }
  void* native_handle(const std::string& label) const override {
    auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second->window;
  }
  std::string page_uri(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return {};
    const char* uri = webkit_web_view_get_uri(it->second->view);
    return uri ? uri : "";
  }

  base::Result<void> set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    WindowRecord& r = *it->second;
    MenuOwner owner = MenuOwner::window(label);
    drop_items(owner);
    int old_height = 0;
    if (r.menubar) {
      old_height = r.menubar_height;
      gtk_widget_destroy(r.menubar);
      r.menubar = nullptr;
    }
    if (!r.accel) {
      r.accel = gtk_accel_group_new();
      gtk_window_add_accel_group(GTK_WINDOW(r.window), r.accel);
      g_object_unref(r.accel);  // the window holds it
    }
    GtkWidget* bar = gtk_menu_bar_new();
    for (const auto& item : menus) gtk_menu_shell_append(GTK_MENU_SHELL(bar), build_item(item, owner, label, r.accel));
    gtk_box_pack_start(GTK_BOX(r.box), bar, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(r.box), bar, 0);
    gtk_widget_show_all(bar);
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(bar, &minimum, &natural);
    r.menubar = bar;
    r.menubar_height = natural;
    // The page keeps the size the window was made with: the bar adds to the window.
    int delta = natural - old_height;
    if (r.spec.min_width || r.spec.min_height) {
      GdkGeometry hints{};
      hints.min_width = static_cast<int>(r.spec.min_width.value_or(0));
      hints.min_height = static_cast<int>(r.spec.min_height.value_or(0)) + natural;
      gtk_window_set_geometry_hints(GTK_WINDOW(r.window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(r.window), &width, &height);
    gtk_window_resize(GTK_WINDOW(r.window), width, height + delta);
    return {};
  }

  base::Result<void> create_tray(const TraySpec& spec) override {
    if (trays_.count(spec.id)) return base::Error{"a tray with id `" + spec.id + "` already exists"};
    MenuOwner owner = MenuOwner::tray(spec.id);
    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    for (const auto& item : spec.menu)
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), build_item(item, owner, "", nullptr));
    gtk_widget_show_all(menu);
    // The indicator speaks the StatusNotifierItem protocol and shows its menu
    // over DBusMenu; without a host for it on the session bus it falls back
    // to an XEmbed status icon. It finds its way onto the bus asynchronously
    // and, when that races with its own start, may never register with the
    // host: a connection made beforehand avoids the race.
    if (!session_bus_) session_bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!session_bus_) {
      // Without a session bus the indicator shows nothing at all: the status
      // icon stands in for it.
      trays_[spec.id] = TrayRecord{nullptr, menu, status_icon(spec, menu)};
      return {};
    }
    AppIndicator* indicator =
        app_indicator_new(spec.id.c_str(), spec.icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    if (!spec.title.empty()) app_indicator_set_title(indicator, spec.title.c_str());
    app_indicator_set_menu(indicator, GTK_MENU(menu));
    app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
    trays_[spec.id] = TrayRecord{indicator, menu};
    return {};
  }

  base::Result<void> set_menu_item_text(const MenuOwner& owner, const std::string& id,
                                        const std::string& text) override {
    GtkWidget* item = find_item(owner, id);
    if (!item) return base::Error{"menu item not found: " + id};
    gtk_menu_item_set_label(GTK_MENU_ITEM(item), text.c_str());
    return {};
  }

  base::Result<void> set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) override {
    GtkWidget* item = find_item(owner, id);
    if (!item || !GTK_IS_CHECK_MENU_ITEM(item)) return base::Error{"menu item not found: " + id};
    // Setting the mark emits "toggled" only; "activate", which reports clicks, stays quiet.
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
    return {};
  }

  base::Result<bool> menu_item_checked(const MenuOwner& owner, const std::string& id) const override {
    GtkWidget* item = find_item(owner, id);
    if (!item || !GTK_IS_CHECK_MENU_ITEM(item)) return base::Error{"menu item not found: " + id};
    return static_cast<bool>(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
  }

  void terminate(int code) override {
    std::fflush(nullptr);
    std::_Exit(code);
  }

  int run() override {
    post([this] {
      if (delegate_) delegate_->on_loop_ready();
    });
    if (!exiting_) gtk_main();
    return exit_code_;
  }
  void exit(int code) override {
    exit_code_ = code;
    exiting_ = true;
    if (gtk_main_level() > 0) gtk_main_quit();
  }

 private:
  template <typename Fn>
  base::Result<void> with_window(const std::string& label, Fn fn) {
    auto it = windows_.find(label);
    if (it == windows_.end()) return base::Error{"window not found: " + label};
    fn(*it->second);
    return {};
  }

  // An XEmbed tray icon that opens the menu on either button.
  static GObject* status_icon(const TraySpec& spec, GtkWidget* menu) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkStatusIcon* icon = spec.icon.empty() ? gtk_status_icon_new()
                          : g_path_is_absolute(spec.icon.c_str())
                              ? gtk_status_icon_new_from_file(spec.icon.c_str())
                              : gtk_status_icon_new_from_icon_name(spec.icon.c_str());
    gtk_status_icon_set_name(icon, spec.id.c_str());
    if (!spec.title.empty()) gtk_status_icon_set_title(icon, spec.title.c_str());
    auto popup = +[](GtkStatusIcon*, gpointer data) { gtk_menu_popup_at_pointer(GTK_MENU(data), nullptr); };
    g_signal_connect(icon, "activate", G_CALLBACK(popup), menu);
    g_signal_connect(icon, "popup-menu", G_CALLBACK(+[](GtkStatusIcon* icon, guint, guint, gpointer data) {
                       gtk_menu_popup_at_pointer(GTK_MENU(data), nullptr);
                     }),
                     menu);
    gtk_status_icon_set_visible(icon, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return G_OBJECT(icon);
  }

  GtkWidget* find_item(const MenuOwner& owner, const std::string& id) const {
    auto menu = menu_items_.find(owner);
    if (menu == menu_items_.end()) return nullptr;
    auto item = menu->second.find(id);
    return item == menu->second.end() ? nullptr : item->second;
  }

  void drop_items(const MenuOwner& owner) {
    auto menu = menu_items_.find(owner);
    if (menu == menu_items_.end()) return;
    for (auto& [id, widget] : menu->second) g_object_unref(widget);
    menu_items_.erase(menu);
  }

  GtkWidget* build_item(const MenuItem& item, const MenuOwner& owner, const std::string& window_label,
                        GtkAccelGroup* accel) {
    GtkWidget* widget = nullptr;
    switch (item.kind) {
      case MenuItemKind::Separator:
        return gtk_separator_menu_item_new();
      case MenuItemKind::Check:
        widget = gtk_check_menu_item_new_with_label(item.text.c_str());
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.checked);
        break;
      case MenuItemKind::Submenu: {
        widget = gtk_menu_item_new_with_label(item.text.c_str());
        GtkWidget* submenu = gtk_menu_new();
        if (accel) gtk_menu_set_accel_group(GTK_MENU(submenu), accel);
        for (const auto& child : item.items)
          gtk_menu_shell_append(GTK_MENU_SHELL(submenu), build_item(child, owner, window_label, accel));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
        break;
      }
      case MenuItemKind::Normal:
      case MenuItemKind::Standard:
        widget = gtk_menu_item_new_with_label(item.text.c_str());
        break;
    }
    gtk_widget_set_sensitive(widget, item.enabled);
    if (item.kind != MenuItemKind::Submenu) {
      auto* action = new ItemAction{this, item.id, window_label, item.kind == MenuItemKind::Standard, item.action};
      g_signal_connect_data(
          widget, "activate", G_CALLBACK(on_item_activate), action,
          [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); }, GConnectFlags(0));
    }
    if (!item.accelerator.empty()) {
      auto parsed = parse_accelerator(item.accelerator);
      guint key = 0;
      GdkModifierType mods{};
      if (parsed && to_gdk(*parsed, key, mods)) {
        // The editing keys belong to the focused page (text fields handle them
        // themselves); the menu only shows them.
        bool page_keys = item.kind == MenuItemKind::Standard && is_editing_action(item.action);
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
        if (accel && !page_keys)
          gtk_widget_add_accelerator(widget, "activate", accel, key, mods, GTK_ACCEL_VISIBLE);
        else if (label && GTK_IS_ACCEL_LABEL(label))
          gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), key, mods);
      }
    }
    if (!item.id.empty()) menu_items_[owner][item.id] = GTK_WIDGET(g_object_ref(widget));
    return widget;
  }

  static void on_item_activate(GtkMenuItem*, gpointer data) {
    auto* action = static_cast<ItemAction*>(data);
    GtkBackend* self = action->backend;
    if (action->standard) {
      self->run_standard(action->action, action->window_label);
      return;
    }
    if (!action->id.empty() && self->delegate_) self->delegate_->on_menu_event(action->id);
  }

  void run_standard(StandardAction action, const std::string& label) {
    auto it = windows_.find(label);
    WindowRecord* record = it == windows_.end() ? nullptr : it->second.get();
    switch (action) {
      case StandardAction::About:
        gtk_show_about_dialog(record ? GTK_WINDOW(record->window) : nullptr, "program-name", options_.app_name.c_str(),
                              "version", options_.app_version.c_str(), nullptr);
        return;
      case StandardAction::Hide:
        if (record) gtk_widget_hide(record->window);
        return;
      case StandardAction::Quit:
        terminate(0);
        return;
      default:
        if (record) webkit_web_view_execute_editing_command(record->view, editing_command(action));
        return;
    }
  }

  void ensure_context() {
    if (context_) return;
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", options_.data_directory.empty() ? nullptr : options_.data_directory.c_str(),
        "base-cache-directory", options_.cache_directory.empty() ? nullptr : options_.cache_directory.c_str(), nullptr);
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_register_uri_scheme(context_, scheme_.c_str(), on_scheme_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme_.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme_.c_str());
    if (options_.automation) {
      webkit_web_context_set_automation_allowed(context_, TRUE);
      g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
    }
  }

  bool is_app_uri(const char* uri) const {
    auto origin = parse_origin(uri ? uri : "");
    return origin && origin->scheme == scheme_ && origin->host == "localhost";
  }

  // --- signal handlers -----------------------------------------------------

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    GtkBackend* self = record->backend;
    if (!self->delegate_ || !jsc_value_is_string(value)) {
      webkit_script_message_reply_return_error_message(reply, "invalid bridge message");
      return TRUE;
    }
    gchar* text = jsc_value_to_string(value);
    std::string message = text ? text : "";
    g_free(text);
    const char* uri = webkit_web_view_get_uri(record->view);
    std::string page_uri = uri ? uri : "";

    // WebKit objects may only be released on the main thread, but the last
    // copy of a reply can die on a worker: hand the release back if so.
    struct Pending {
      GtkBackend* owner;
      WebKitScriptMessageReply* reply;
      JSCContext* context;
      std::atomic<bool> answered{false};
      ~Pending() {
        auto release = [reply = reply, context = context] {
          g_object_unref(context);
          webkit_script_message_reply_unref(reply);
        };
        if (owner->is_main_thread())
          release();
        else
          owner->post(release);
      }
    };
    auto pending = std::make_shared<Pending>();
    pending->owner = self;
    pending->reply = webkit_script_message_reply_ref(reply);
    pending->context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));

    auto answer = [pending](const base::Result<base::Json>& result) {
      if (result) {
        std::string json = base::dump_json(result.value());
        JSCValue* text_value = jsc_value_new_string(pending->context, json.c_str());
        webkit_script_message_reply_return_value(pending->reply, text_value);
        g_object_unref(text_value);
      } else {
        webkit_script_message_reply_return_error_message(pending->reply, result.error().c_str());
      }
    };
    Reply reply_fn = [self, pending, answer](base::Result<base::Json> result) {
      if (pending->answered.exchange(true)) return;
      if (self->is_main_thread()) {
        answer(result);
      } else {
        self->post([answer, result = std::move(result)] { answer(result); });
      }
    };
    self->delegate_->on_message(record->label, page_uri, record->token, message, reply_fn);
    return TRUE;
  }

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
      WebKitURIRequest* request = webkit_navigation_action_get_request(action);
      const char* uri = webkit_uri_request_get_uri(request);
      if (!record->backend->navigation_allowed(uri)) {
        base::log_err(std::string("[Window] refused navigation of ") + record->label + " away from the app");
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
    }
    return FALSE;
  }

  bool navigation_allowed(const char* uri) const {
    if (!uri) return false;
    if (is_app_uri(uri)) return true;
    if (std::strcmp(uri, "about:blank") == 0) return true;
    auto origin = parse_origin(uri);
    return origin && dev_origin_ && *origin == *dev_origin_;
  }

  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    // The host records audio itself; the page gets no device, location or notification access.
    webkit_permission_request_deny(request);
    return TRUE;
  }

  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    return record->backend->options_.developer_tools ? FALSE : TRUE;
  }

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (event == WEBKIT_LOAD_STARTED && record->backend->delegate_)
      record->backend->delegate_->on_page_started(record->label);
    if (event == WEBKIT_LOAD_FINISHED) {
      const char* uri = webkit_web_view_get_uri(view);
      base::log_out("[Window] " + record->label + " loaded " + (uri ? uri : ""));
    }
  }

  static gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (!record->backend->delegate_) return FALSE;
    WindowEvent event{record->label, WindowEventKind::CloseRequested};
    record->backend->delegate_->on_window_event(event);
    return *event.prevent_close ? TRUE : FALSE;
  }

  static void on_destroy(GtkWidget*, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    GtkBackend* self = record->backend;
    std::string label = record->label;
    auto it = self->windows_.find(label);
    if (it == self->windows_.end() || it->second.get() != record) return;
    auto owned = std::move(it->second);
    self->windows_.erase(it);
    cancel_drag_leave(owned.get());
    self->drop_items(MenuOwner::window(label));
    owned->window = nullptr;
    if (self->delegate_) {
      WindowEvent event{label, WindowEventKind::Destroyed};
      self->delegate_->on_window_event(event);
    }
  }

  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* state, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    record->maximized = (state->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    record->minimized = (state->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (state->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) {
      record->fullscreen = (state->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
      if (record->backend->delegate_) {
        WindowEvent event{record->label, WindowEventKind::FullscreenChanged};
        event.fullscreen = record->fullscreen;
        record->backend->delegate_->on_window_event(event);
      }
    }
    return FALSE;
  }

  static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (event->type == GDK_BUTTON_PRESS) {
      record->press_button = event->button;
      record->press_x_root = event->x_root;
      record->press_y_root = event->y_root;
      record->press_time = event->time;
    }
    return FALSE;  // the page still gets the press
  }

  static void on_size_allocate(GtkWidget*, GdkRectangle* allocation, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (allocation->width == record->width && allocation->height == record->height) return;
    record->width = allocation->width;
    record->height = allocation->height;
    if (!record->backend->delegate_) return;
    WindowEvent event{record->label, WindowEventKind::Resized};
    event.width = allocation->width;
    event.height = allocation->height;
    record->backend->delegate_->on_window_event(event);
  }

  static bool offers_files(GdkDragContext* context) {
    for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
      gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(target->data));
      bool files = name && std::strcmp(name, "text/uri-list") == 0;
      g_free(name);
      if (files) return true;
    }
    return false;
  }

  static void send_drag_event(WindowRecord* record, WindowEventKind kind, double x, double y,
                              std::vector<std::string> paths = {}) {
    if (!record->backend->delegate_) return;
    WindowEvent event{record->label, kind};
    event.x = x;
    event.y = y;
    event.paths = std::move(paths);
    record->backend->delegate_->on_window_event(event);
  }

  static void cancel_drag_leave(WindowRecord* record) {
    if (record->drag_leave_source) g_source_remove(record->drag_leave_source);
    record->drag_leave_source = 0;
  }

  static gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (!offers_files(context)) return FALSE;  // a drag inside the page: WebKit's own
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    cancel_drag_leave(record);
    bool entering = !record->file_drag;
    record->file_drag = true;
    send_drag_event(record, entering ? WindowEventKind::DragEnter : WindowEventKind::DragOver, x, y);
    return TRUE;
  }

  static void on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (!record->file_drag) return;
    g_signal_stop_emission_by_name(widget, "drag-leave");
    // GTK also leaves just before a drop: report the leave only when no drop follows.
    cancel_drag_leave(record);
    record->drag_leave_source = g_timeout_add(
        100,
        [](gpointer data) -> gboolean {
          auto* record = static_cast<WindowRecord*>(data);
          record->drag_leave_source = 0;
          if (record->file_drag) {
            record->file_drag = false;
            send_drag_event(record, WindowEventKind::DragLeave, 0, 0);
          }
          return G_SOURCE_REMOVE;
        },
        record);
  }

  static gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (!record->file_drag || !offers_files(context)) return FALSE;
    cancel_drag_leave(record);
    gtk_drag_get_data(widget, context, gdk_atom_intern_static_string("text/uri-list"), time);
    return TRUE;
  }

  static void on_drag_data_received(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                    GtkSelectionData* selection, guint, guint time, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (!record->file_drag) return;
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    record->file_drag = false;
    std::vector<std::string> paths;
    if (gchar** uris = gtk_selection_data_get_uris(selection)) {
      for (gchar** uri = uris; *uri; ++uri) {
        // Only local files have paths; other addresses in the list are dropped.
        if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
          paths.emplace_back(path);
          g_free(path);
        }
      }
      g_strfreev(uris);
    }
    gtk_drag_finish(context, !paths.empty(), FALSE, time);
    send_drag_event(record, WindowEventKind::DragDrop, x, y, std::move(paths));
  }

  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (record->backend->delegate_) {
      WindowEvent event{record->label, WindowEventKind::Focused};
      record->backend->delegate_->on_window_event(event);
    }
    return FALSE;
  }

  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
    auto* record = static_cast<WindowRecord*>(data);
    if (record->backend->delegate_) {
      WindowEvent event{record->label, WindowEventKind::Unfocused};
      record->backend->delegate_->on_window_event(event);
    }
    return FALSE;
  }

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    auto origin = parse_origin(uri ? uri : "");
    if (!origin || origin->host != "localhost" || !self->delegate_) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto response = self->delegate_->on_asset_request(path ? path : "/");
    if (!response) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, response.error().c_str());
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    auto* owned = new std::vector<unsigned char>(std::move(response->bytes));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::vector<unsigned char>*>(p); }, owned);
    gsize size = g_bytes_get_size(bytes);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(reply, 200, "OK");
    webkit_uri_scheme_response_set_content_type(reply, response->mime.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", response->mime.c_str());
    if (!self->csp_.empty() && response->mime == "text/html")
      soup_message_headers_append(headers, "Content-Security-Policy", self->csp_.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    webkit_uri_scheme_response_set_http_headers(reply, headers);
    webkit_uri_scheme_request_finish_with_response(request, reply);
    g_object_unref(reply);
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->options_.app_name.c_str());
    unsigned major = 0, minor = 0, micro = 0;
    std::sscanf(self->options_.app_version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, major, minor, micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
  }

  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data) {
    auto* self = static_cast<GtkBackend*>(data);
    // The session drives the app's own main window rather than opening new ones.
    auto it = self->windows_.find("main");
    if (it == self->windows_.end() && !self->windows_.empty()) it = self->windows_.begin();
    return it == self->windows_.end() ? nullptr : it->second->view;
  }

  GtkBackendOptions options_;
  std::thread::id main_thread_;
  BackendDelegate* delegate_ = nullptr;
  std::string bridge_script_;
  std::string csp_;
  std::string scheme_ = "app";
  std::optional<Origin> dev_origin_;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<WindowRecord>> windows_;
  // Items with an id, by menu; each holds a reference so that a lookup never
  // meets a destroyed widget.
  std::map<MenuOwner, std::map<std::string, GtkWidget*>> menu_items_;
  std::map<std::string, TrayRecord> trays_;
  GDBusConnection* session_bus_ = nullptr;
  int exit_code_ = 0;
  bool exiting_ = false;
};

}  // namespace

base::Result<std::unique_ptr<Backend>> make_gtk_backend(const GtkBackendOptions& options) {
  if (!gtk_init_check(nullptr, nullptr)) return base::Error{"cannot open a display (is DISPLAY set?)"};
  // Every window, and the About dialog's logo, take the default icon.
  if (!options.icon_png.empty()) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool loaded = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(options.icon_png.data()),
                                          options.icon_png.size(), nullptr) &&
                  gdk_pixbuf_loader_close(loader, nullptr);
    if (GdkPixbuf* icon = loaded ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) gtk_window_set_default_icon(icon);
    g_object_unref(loader);
  }
  return std::unique_ptr<Backend>(new GtkBackend(options));
}

}  // namespace fw
