#include "framework/gtk/page_zoom.h"

#include <cmath>

namespace fw::gtk {
namespace {

constexpr char kKeeperKey[] = "fw-page-zoom";
// A change of the zoom is read back once to see it took; a page that never
// settles is left after a few tries rather than zoomed back and forth.
constexpr int kMaxTries = 3;

struct Keeper {
  bool reading = false;  // a width is on its way back from the page
  bool read_again = false;
  int tries = 0;
  GdkMonitor* monitor = nullptr;  // the monitor the window was last seen on
};

void read_width(WebKitWebView* view);

void on_width(GObject* source, GAsyncResult* result, gpointer) {
  auto* view = WEBKIT_WEB_VIEW(source);
  auto* keeper = static_cast<Keeper*>(g_object_get_data(G_OBJECT(view), kKeeperKey));
  g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(view, result, nullptr);
  if (!keeper) return;
  keeper->reading = false;
  bool changed = false;
  if (value && jsc_value_is_number(value)) {
    const double level = webkit_web_view_get_zoom_level(view);
    const double wanted =
        unit_zoom_level(level, gtk_widget_get_allocated_width(GTK_WIDGET(view)), jsc_value_to_double(value));
    if (wanted != level && keeper->tries < kMaxTries) {
      ++keeper->tries;
      webkit_web_view_set_zoom_level(view, wanted);
      changed = true;
    }
  }
  if (!changed) keeper->tries = 0;
  if (changed || keeper->read_again) {
    keeper->read_again = false;
    read_width(view);
  }
}

void read_width(WebKitWebView* view) {
  auto* keeper = static_cast<Keeper*>(g_object_get_data(G_OBJECT(view), kKeeperKey));
  if (!keeper) return;
  if (keeper->reading) {
    keeper->read_again = true;
    return;
  }
  keeper->reading = true;
  // The page's width in CSS pixels: innerWidth is rounded down to a whole
  // one, the visual viewport's width is not but leaves out a scroll bar that
  // takes room. The callback holds the view.
  webkit_web_view_evaluate_javascript(view, "(w => w > innerWidth - 1 ? w : innerWidth)(visualViewport.width)", -1,
                                      nullptr, nullptr, nullptr, on_width, nullptr);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED) read_width(view);
}

void on_size_allocate(GtkWidget* view, GdkRectangle*, gpointer) { read_width(WEBKIT_WEB_VIEW(view)); }

gboolean on_configure(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* view = WEBKIT_WEB_VIEW(data);
  auto* keeper = static_cast<Keeper*>(g_object_get_data(G_OBJECT(view), kKeeperKey));
  GdkWindow* gdk = gtk_widget_get_window(window);
  GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(gtk_widget_get_display(window), gdk) : nullptr;
  if (keeper && monitor != keeper->monitor) {
    keeper->monitor = monitor;
    read_width(view);
  }
  return FALSE;
}

}  // namespace

double unit_zoom_level(double level, double view_width, double css_width) {
  if (!(view_width > 1) || !(css_width > 0) || !(level > 0)) return level;
  const double zoom = view_width / css_width;  // logical units per CSS pixel
  // Within a CSS pixel across the page they agree.
  if (std::abs(css_width - view_width) < 1) return level;
  return level / zoom;
}

void keep_css_pixel_at_unit(GtkWindow* window, WebKitWebView* view) {
  if (g_object_get_data(G_OBJECT(view), kKeeperKey)) return;
  g_object_set_data_full(G_OBJECT(view), kKeeperKey, new Keeper{},
                         [](gpointer keeper) { delete static_cast<Keeper*>(keeper); });
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view, "size-allocate", G_CALLBACK(on_size_allocate), nullptr);
  g_signal_connect_object(window, "configure-event", G_CALLBACK(on_configure), view, G_CONNECT_DEFAULT);
}

}  // namespace fw::gtk
