// Placement and stacking of windows: the primary monitor, positions, and the
// small windows that float above every other one.
#include "framework/gtk/floating_windows.h"
#include "framework/gtk/gtk_backend_class.h"

namespace fw::gtk_backend {

base::Result<Monitor> GtkBackend::do_primary_monitor() const { return gtk::primary_monitor(gdk_display_get_default()); }

base::Result<Frame> GtkBackend::do_outer_frame(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  return gtk::outer_frame(GTK_WINDOW(it->second->window));
}

base::Result<void> GtkBackend::do_set_position(const std::string& label, double x, double y) {
  return with_window(label, [x, y](WindowRecord& r) { gtk::move_window(GTK_WINDOW(r.window), x, y); });
}

base::Result<void> GtkBackend::do_set_always_on_top(const std::string& label, bool on) {
  return with_window(label, [on](WindowRecord& r) { gtk_window_set_keep_above(GTK_WINDOW(r.window), on); });
}

base::Result<void> GtkBackend::do_float_above_all(const std::string& label) {
  return with_window(label, [](WindowRecord& r) {
    gtk::float_above_all(GTK_WINDOW(r.window));
    r.floating = true;
  });
}

base::Result<void> GtkBackend::do_order_front(const std::string& label) {
  return with_window(label, [](WindowRecord& r) { gtk::order_front(GTK_WINDOW(r.window)); });
}

base::Result<void> GtkBackend::do_set_ignore_cursor_events(const std::string& label, bool ignore) {
  return with_window(label, [ignore](WindowRecord& r) { gtk::set_ignore_cursor_events(GTK_WINDOW(r.window), ignore); });
}

}  // namespace fw::gtk_backend
