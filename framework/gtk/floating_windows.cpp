#include "framework/gtk/floating_windows.h"

#include "framework/gtk/page_shape.h"

namespace fw::gtk {

base::Result<Monitor> primary_monitor(GdkDisplay* display) {
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  // X servers without a primary output (a bare virtual display) still have monitors.
  if (!monitor && display && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return base::Error{"no primary monitor"};
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  const double scale = gdk_monitor_get_scale_factor(monitor);
  return Monitor{area.x * scale, area.y * scale, area.width * scale, area.height * scale, scale};
}

Frame outer_frame(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdk && gtk_widget_get_mapped(GTK_WIDGET(window))) {
    GdkRectangle extents;
    gdk_window_get_frame_extents(gdk, &extents);
    return Frame{static_cast<double>(extents.x), static_cast<double>(extents.y), static_cast<double>(extents.width),
                 static_cast<double>(extents.height)};
  }
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(window, &x, &y);
  gtk_window_get_size(window, &width, &height);
  return Frame{static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)};
}

void move_window(GtkWindow* window, double x, double y) {
  gtk_window_move(window, static_cast<int>(x), static_cast<int>(y));
}

void hold_size(GtkWindow* window, double width, double height) {
  GdkGeometry hints{};
  hints.min_width = hints.max_width = static_cast<int>(width);
  hints.min_height = hints.max_height = static_cast<int>(height);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_geometry_hints(window, nullptr, &hints,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  gtk_window_resize(window, hints.min_width, hints.min_height);
}

void float_above_all(GtkWindow* window) {
  GtkWidget* widget = GTK_WIDGET(window);
  gtk_window_set_accept_focus(window, FALSE);
  gtk_window_set_focus_on_map(window, FALSE);
  // The flag is read when the window is mapped; a window already on screen
  // keeps what it had until it is shown again.
  if (gtk_widget_get_mapped(widget)) return;
  gtk_widget_realize(widget);
  if (GdkWindow* gdk = gtk_widget_get_window(widget)) gdk_window_set_override_redirect(gdk, TRUE);
}

void order_front(GtkWindow* window) {
  if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window))) gdk_window_raise(gdk);
}

void set_ignore_cursor_events(GtkWindow* window, bool ignore) {
  let_pointer_through(window, ignore);
  // The caller is answered only once the X server holds the new shape, so a
  // click that follows the answer lands where the answer said it would.
  gdk_display_sync(gtk_widget_get_display(GTK_WIDGET(window)));
}

}  // namespace fw::gtk
