// Windows: creating a web-view window and the operations on it.
#include "framework/gtk/gtk_backend_class.h"

#include <random>

#include "base/json.h"
#include "framework/gtk/floating_windows.h"
#include "framework/gtk/page_shape.h"
#include "framework/gtk/page_zoom.h"
#include "framework/gtk/pointer_drag.h"

namespace fw::gtk_backend {
namespace {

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

}  // namespace

base::Result<void> GtkBackend::do_create_window(const WindowSpec& spec, std::string_view url) {
  if (windows_.count(spec.label)) return base::Error{"a window with label `" + spec.label + "` already exists"};
  ensure_context();
  auto record = std::make_unique<WindowRecord>();
  record->backend = this;
  record->label = spec.label;
  record->token = random_token();
  record->spec = spec;

  record->content.reset(webkit_user_content_manager_new());
  std::string script = replace_all(bridge_script_, "@TOKEN@", json_string_literal(record->token));
  script = replace_all(script, "@LABEL@", json_string_literal(spec.label));
  g_autoptr(WebKitUserScript) user_script =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(record->content.get(), user_script);
  webkit_user_content_manager_register_script_message_handler_with_reply(record->content.get(), handler_.c_str(),
                                                                         nullptr);
  const std::string message_signal = "script-message-with-reply-received::" + handler_;
  g_signal_connect(record->content.get(), message_signal.c_str(), G_CALLBACK(on_script_message), record.get());

  record->view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager", record->content.get(),
                   "is-controlled-by-automation", options_.automation ? TRUE : FALSE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(record->view);
  webkit_settings_set_enable_developer_extras(settings, options_.developer_tools);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, options_.developer_tools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  if (draw_without_gpu_)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  g_signal_connect(record->view, "decide-policy", G_CALLBACK(on_decide_policy), record.get());
  g_signal_connect(record->view, "permission-request", G_CALLBACK(on_permission_request), record.get());
  g_signal_connect(record->view, "load-changed", G_CALLBACK(on_load_changed), record.get());
  g_signal_connect(record->view, "context-menu", G_CALLBACK(on_context_menu), record.get());
  g_signal_connect(record->view, "button-press-event", G_CALLBACK(on_button_press), record.get());
  g_signal_connect(record->view, "motion-notify-event", G_CALLBACK(on_pointer_motion), record.get());
  g_signal_connect(record->view, "leave-notify-event", G_CALLBACK(on_pointer_leave), record.get());
  g_signal_connect(record->view, "notify::has-tooltip", G_CALLBACK(on_has_tooltip), record.get());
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
  // The minimum size is the page's: the window's own minimum then takes in
  // whatever surrounds the page (the frame GTK draws, a menu bar).
  if (spec.min_width || spec.min_height)
    gtk_widget_set_size_request(GTK_WIDGET(record->view), static_cast<int>(spec.min_width.value_or(-1)),
                                static_cast<int>(spec.min_height.value_or(-1)));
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
    gtk::shape_to_page(GTK_WINDOW(window), record->view);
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
  gtk::keep_css_pixel_at_unit(GTK_WINDOW(window), record->view);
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

std::vector<std::string> GtkBackend::do_window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, record] : windows_) labels.push_back(label);
  return labels;
}

void GtkBackend::do_destroy_window(const std::string& label) {
  auto it = windows_.find(label);
  if (it != windows_.end() && it->second->window) gtk_widget_destroy(it->second->window);
}

void GtkBackend::do_eval(const std::string& label, const std::string& script) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  webkit_web_view_evaluate_javascript(it->second->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

void hide_in_place(WindowRecord& record) {
  if (!gtk_widget_get_visible(record.window)) return;
  GdkPoint at{};
  gtk_window_get_position(GTK_WINDOW(record.window), &at.x, &at.y);
  record.hidden_at = at;
  gtk_widget_hide(record.window);
}

void show_in_place(WindowRecord& record) {
  if (gtk_widget_get_visible(record.window)) return;
  if (record.hidden_at) gtk_window_move(GTK_WINDOW(record.window), record.hidden_at->x, record.hidden_at->y);
  record.hidden_at.reset();
  gtk_widget_show(record.window);
}

base::Result<void> GtkBackend::do_show(const std::string& label) { return with_window(label, show_in_place); }

base::Result<void> GtkBackend::do_hide(const std::string& label) { return with_window(label, hide_in_place); }

base::Result<void> GtkBackend::do_focus(const std::string& label) {
  return with_window(label, [](WindowRecord& r) {
    show_in_place(r);  // presenting a hidden window would show it wherever GTK chooses
    gtk_window_present(GTK_WINDOW(r.window));
  });
}

base::Result<void> GtkBackend::do_unminimize(const std::string& label) {
  return with_window(label, [](WindowRecord& r) { gtk_window_deiconify(GTK_WINDOW(r.window)); });
}

base::Result<void> GtkBackend::do_minimize(const std::string& label) {
  return with_window(label, [](WindowRecord& r) { gtk_window_iconify(GTK_WINDOW(r.window)); });
}

base::Result<void> GtkBackend::do_set_size(const std::string& label, Size size) {
  return with_window(label, [size](WindowRecord& r) {
    if (!r.spec.resizable) return gtk::hold_size(GTK_WINDOW(r.window), size.width, size.height);
    gtk_window_resize(GTK_WINDOW(r.window), static_cast<int>(size.width), static_cast<int>(size.height));
  });
}

base::Result<Size> GtkBackend::do_inner_size(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  GtkAllocation allocation;
  gtk_widget_get_allocation(GTK_WIDGET(it->second->view), &allocation);
  return Size{static_cast<double>(allocation.width), static_cast<double>(allocation.height)};
}

base::Result<bool> GtkBackend::do_is_visible(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  return static_cast<bool>(gtk_widget_get_visible(it->second->window));
}

base::Result<bool> GtkBackend::do_is_fullscreen(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  return it->second->fullscreen;
}

base::Result<void> GtkBackend::do_set_fullscreen(const std::string& label, bool on) {
  return with_window(label, [on](WindowRecord& r) {
    if (on)
      gtk_window_fullscreen(GTK_WINDOW(r.window));
    else
      gtk_window_unfullscreen(GTK_WINDOW(r.window));
  });
}

base::Result<void> GtkBackend::do_maximize(const std::string& label) {
  return with_window(label, [](WindowRecord& r) { gtk_window_maximize(GTK_WINDOW(r.window)); });
}

base::Result<void> GtkBackend::do_unmaximize(const std::string& label) {
  return with_window(label, [](WindowRecord& r) { gtk_window_unmaximize(GTK_WINDOW(r.window)); });
}

base::Result<bool> GtkBackend::do_is_maximized(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  return it->second->maximized;
}

base::Result<bool> GtkBackend::do_is_minimized(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  return it->second->minimized;
}

base::Result<bool> GtkBackend::do_is_focused(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  return static_cast<bool>(gtk_window_is_active(GTK_WINDOW(it->second->window)));
}

base::Result<void> GtkBackend::do_request_close_window(const std::string& label) {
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

base::Result<void> GtkBackend::do_start_dragging(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  WindowRecord& r = *it->second;
  if (r.press_button == 0) return base::Error{"no pointer press to start a window drag from"};
  if (r.floating) {
    // No window manager moves it: the window follows the pointer itself.
    gtk::follow_pointer(GTK_WINDOW(r.window), r.press_button, r.press_x_root, r.press_y_root);
    return {};
  }
  gtk_window_begin_move_drag(GTK_WINDOW(r.window), static_cast<gint>(r.press_button), static_cast<gint>(r.press_x_root),
                             static_cast<gint>(r.press_y_root), r.press_time);
  return {};
}

void* GtkBackend::do_native_handle(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->window;
}

std::string GtkBackend::do_page_uri(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return {};
  const char* uri = webkit_web_view_get_uri(it->second->view);
  return uri ? uri : "";
}

}  // namespace fw::gtk_backend
