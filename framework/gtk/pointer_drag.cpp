#include "framework/gtk/pointer_drag.h"

#include <algorithm>

#include "base/gobject_owner.h"

namespace fw::gtk {
namespace {

constexpr guint kPeriodMs = 8;
constexpr char kDragKey[] = "fw-pointer-drag";

struct Drag {
  base::GObjectOwner<GtkWindow> window;  // a reference of its own while the drag runs
  GdkDevice* pointer;
  GdkModifierType held;  // the pressed button's bit in the pointer's state
  int start_x, start_y;  // where the window was at the press
  double press_x, press_y;
};

// Keeps the whole window on the monitor; a window larger than the monitor
// keeps its top-left corner on it.
int clamp_axis(int at, int size, int monitor_start, int monitor_size) {
  return std::max(monitor_start, std::min(at, monitor_start + monitor_size - size));
}

void finish(Drag* drag) {
  g_object_set_data(G_OBJECT(drag->window.get()), kDragKey, nullptr);
  delete drag;
}

gboolean step(gpointer data) {
  auto* drag = static_cast<Drag*>(data);
  GtkWidget* widget = GTK_WIDGET(drag->window.get());
  if (gtk_widget_in_destruction(widget) || !gtk_widget_get_mapped(widget)) {
    finish(drag);
    return G_SOURCE_REMOVE;
  }
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* root = gdk_screen_get_root_window(gtk_widget_get_screen(widget));
  double x = 0, y = 0;
  GdkModifierType state{};
  gdk_window_get_device_position_double(root, drag->pointer, &x, &y, &state);
  // Once the button is up the pointer may have gone on since the release (a busy main
  // loop looks late): the window stays where the pointer last held it.
  if (!(state & drag->held)) {
    finish(drag);
    return G_SOURCE_REMOVE;
  }

  int width = 0, height = 0;
  gtk_window_get_size(drag->window.get(), &width, &height);
  int to_x = drag->start_x + static_cast<int>(x - drag->press_x);
  int to_y = drag->start_y + static_cast<int>(y - drag->press_y);
  if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, static_cast<int>(x), static_cast<int>(y))) {
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    to_x = clamp_axis(to_x, width, area.x, area.width);
    to_y = clamp_axis(to_y, height, area.y, area.height);
  }
  int at_x = 0, at_y = 0;
  gtk_window_get_position(drag->window.get(), &at_x, &at_y);
  if (to_x != at_x || to_y != at_y) gtk_window_move(drag->window.get(), to_x, to_y);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void follow_pointer(GtkWindow* window, guint button, double press_x, double press_y) {
  if (button < 1 || button > 5 || g_object_get_data(G_OBJECT(window), kDragKey)) return;
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return;
  auto* drag = new Drag{base::GObjectOwner<GtkWindow>(GTK_WINDOW(g_object_ref(window))),
                        pointer,
                        static_cast<GdkModifierType>(GDK_BUTTON1_MASK << (button - 1)),
                        0,
                        0,
                        press_x,
                        press_y};
  gtk_window_get_position(window, &drag->start_x, &drag->start_y);
  g_object_set_data(G_OBJECT(window), kDragKey, drag);
  // Polled rather than driven by motion events: the press's implicit grab
  // sends those to the web view, and a release outside the window would be
  // missed.
  g_timeout_add(kPeriodMs, step, drag);
}

}  // namespace fw::gtk
