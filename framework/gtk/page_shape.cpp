#include "framework/gtk/page_shape.h"

#include <cstdint>

namespace fw::gtk {
namespace {

// Often enough that a panel that opens or a card that slides away is cut
// anew before the eye settles on it; each look is one picture of the page.
constexpr guint kPeriodMs = 200;
constexpr char kShapeKey[] = "fw-page-shape";

struct Shaper {
  GtkWidget* window = nullptr;  // cleared when the window goes
  WebKitWebView* view = nullptr;
  guint source = 0;
  bool looking = false;             // a picture of the page is on its way
  cairo_region_t* shown = nullptr;  // the shape the window has; nullptr: whole
  int refs = 1;                     // the window's, and one per picture on its way
};

void release(Shaper* shaper) {
  if (--shaper->refs > 0) return;
  if (shaper->shown) cairo_region_destroy(shaper->shown);
  delete shaper;
}

void apply(Shaper* shaper, cairo_region_t* shape) {
  if (shaper->shown && shape && cairo_region_equal(shaper->shown, shape)) {
    cairo_region_destroy(shape);
    return;
  }
  if (!shaper->shown && !shape) return;
  gtk_widget_shape_combine_region(shaper->window, shape);
  if (shaper->shown) cairo_region_destroy(shaper->shown);
  shaper->shown = shape;
}

void on_picture(GObject* source, GAsyncResult* result, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  shaper->looking = false;
  cairo_surface_t* picture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  if (picture && shaper->window && !gdk_screen_is_composited(gtk_widget_get_screen(shaper->window)))
    apply(shaper, drawn_region(picture));
  if (picture) cairo_surface_destroy(picture);
  release(shaper);
}

gboolean look(gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  if (gdk_screen_is_composited(gtk_widget_get_screen(shaper->window))) {
    apply(shaper, nullptr);
    return G_SOURCE_CONTINUE;
  }
  if (shaper->looking || !gtk_widget_get_visible(shaper->window)) return G_SOURCE_CONTINUE;
  shaper->looking = true;
  ++shaper->refs;
  webkit_web_view_get_snapshot(shaper->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND, nullptr, on_picture, shaper);
  return G_SOURCE_CONTINUE;
}

void on_window_destroy(GtkWidget*, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  g_source_remove(shaper->source);
  shaper->window = nullptr;
  shaper->view = nullptr;
  release(shaper);
}

}  // namespace

cairo_region_t* drawn_region(cairo_surface_t* picture) {
  cairo_region_t* region = cairo_region_create();
  if (cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32)
    return region;
  cairo_surface_flush(picture);
  double scale_x = 1, scale_y = 1;
  cairo_surface_get_device_scale(picture, &scale_x, &scale_y);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width;) {
      if ((row[x] >> 24) < 128) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && (row[x] >> 24) >= 128) ++x;
      // Whole units that the run touches.
      const int left = static_cast<int>(start / scale_x);
      const int right = static_cast<int>((x + scale_x - 1) / scale_x);
      const int top = static_cast<int>(y / scale_y);
      cairo_rectangle_int_t run{left, top, right - left, 1};
      cairo_region_union_rectangle(region, &run);
    }
  }
  return region;
}

void shape_to_page(GtkWindow* window, WebKitWebView* view) {
  if (g_object_get_data(G_OBJECT(window), kShapeKey)) return;
  auto* shaper = new Shaper{GTK_WIDGET(window), view};
  g_object_set_data(G_OBJECT(window), kShapeKey, shaper);
  // Nothing of the window shows until its page has drawn something.
  if (!gdk_screen_is_composited(gtk_widget_get_screen(GTK_WIDGET(window)))) apply(shaper, cairo_region_create());
  shaper->source = g_timeout_add(kPeriodMs, look, shaper);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroy), shaper);
}

}  // namespace fw::gtk
