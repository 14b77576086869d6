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
  bool pointer_through = false;     // asked to let the pointer through
  int refs = 1;                     // the window's, and one per picture on its way
};

Shaper* shaper_of(GtkWindow* window) { return static_cast<Shaper*>(g_object_get_data(G_OBJECT(window), kShapeKey)); }

void set_input(GtkWidget* window, bool through) {
  if (!through) {
    gtk_widget_input_shape_combine_region(window, nullptr);
    return;
  }
  cairo_region_t* nothing = cairo_region_create();
  gtk_widget_input_shape_combine_region(window, nothing);
  cairo_region_destroy(nothing);
}

// A window cut to what its page draws lets the pointer through everywhere
// else already, so it keeps taking it on the drawn parts even when asked to
// let it through. Those parts are the page's controls, and the page asks for
// the pointer back only once the host has told it the pointer came over them:
// a press that follows the pointer's arrival at once would otherwise land in
// the window below, and the control would only show its tooltip.
bool passes_everywhere(const Shaper* shaper) { return shaper->pointer_through && !shaper->shown; }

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
  set_input(shaper->window, passes_everywhere(shaper));
}

void on_picture(GObject* source, GAsyncResult* result, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  shaper->looking = false;
  cairo_surface_t* picture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  if (picture && shaper->window && !gdk_screen_is_composited(gtk_widget_get_screen(shaper->window)))
    apply(shaper, drawn_region(picture, gtk_widget_get_allocated_width(GTK_WIDGET(shaper->view)),
                               gtk_widget_get_allocated_height(GTK_WIDGET(shaper->view))));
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

// The page is looked at only while the window is on screen: a hidden card
// costs nothing while it waits.
void on_map(GtkWidget*, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  if (shaper->source == 0) shaper->source = g_timeout_add(kPeriodMs, look, shaper);
}

void on_unmap(GtkWidget*, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  if (shaper->source != 0) g_source_remove(shaper->source);
  shaper->source = 0;
}

void on_window_destroy(GtkWidget* window, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  on_unmap(window, shaper);
  shaper->window = nullptr;
  shaper->view = nullptr;
  release(shaper);
}

}  // namespace

cairo_region_t* drawn_region(cairo_surface_t* picture, int width_units, int height_units) {
  cairo_region_t* region = cairo_region_create();
  if (cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32 || width_units <= 0 || height_units <= 0)
    return region;
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  // Pixels per unit from the sizes: a web view's picture at scale 2 is twice
  // the page's size but says its scale is 1.
  const double scale_x = static_cast<double>(width) / width_units;
  const double scale_y = static_cast<double>(height) / height_units;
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

void let_pointer_through(GtkWindow* window, bool through) {
  Shaper* shaper = shaper_of(window);
  if (!shaper) return set_input(GTK_WIDGET(window), through);
  shaper->pointer_through = through;
  set_input(GTK_WIDGET(window), passes_everywhere(shaper));
}

void shape_to_page(GtkWindow* window, WebKitWebView* view) {
  if (shaper_of(window)) return;
  auto* shaper = new Shaper{GTK_WIDGET(window), view};
  g_object_set_data(G_OBJECT(window), kShapeKey, shaper);
  // Nothing of the window shows until its page has drawn something.
  if (!gdk_screen_is_composited(gtk_widget_get_screen(GTK_WIDGET(window)))) apply(shaper, cairo_region_create());
  if (gtk_widget_get_mapped(GTK_WIDGET(window))) on_map(GTK_WIDGET(window), shaper);
  g_signal_connect(window, "map", G_CALLBACK(on_map), shaper);
  g_signal_connect(window, "unmap", G_CALLBACK(on_unmap), shaper);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroy), shaper);
}

}  // namespace fw::gtk
