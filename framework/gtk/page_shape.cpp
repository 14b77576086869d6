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
  cairo_region_t* solid = nullptr;  // the part drawn at least half opaque; nullptr: none yet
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

// A window cut to what its page draws keeps taking the pointer on what the page draws
// solid even when asked to let it through, with or without a compositor. Those parts
// are the page's controls, and the page asks for the pointer back only once the host
// has told it the pointer came over them: a press that follows the pointer's arrival at
// once would otherwise land in the window below, and the control would only show its
// tooltip.
void update_input(Shaper* shaper) {
  if (!shaper->pointer_through) return gtk_widget_input_shape_combine_region(shaper->window, nullptr);
  if (!shaper->solid) return set_input(shaper->window, true);
  gtk_widget_input_shape_combine_region(shaper->window, shaper->solid);
}

bool same(const cairo_region_t* a, const cairo_region_t* b) { return a == b || (a && b && cairo_region_equal(a, b)); }

void replace(cairo_region_t*& kept, cairo_region_t* next) {
  if (kept) cairo_region_destroy(kept);
  kept = next;
}

void release(Shaper* shaper) {
  if (--shaper->refs > 0) return;
  replace(shaper->shown, nullptr);
  replace(shaper->solid, nullptr);
  delete shaper;
}

// Takes both regions. Without a compositor X shows clear pixels black, so the window is
// cut to what is drawn solid; with one it is cut to every pixel drawn at all, and clear
// and faint pixels blend with what is below. Either way nothing of the window shows, nor
// takes the pointer, before the page has drawn it.
void apply(Shaper* shaper, cairo_region_t* shape, cairo_region_t* solid) {
  const bool changed = !same(shaper->shown, shape) || !same(shaper->solid, solid);
  if (!same(shaper->shown, shape)) gtk_widget_shape_combine_region(shaper->window, shape);
  replace(shaper->shown, shape);
  replace(shaper->solid, solid);
  if (changed) update_input(shaper);
}

constexpr unsigned kSolid = 128;

void on_picture(GObject* source, GAsyncResult* result, gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
  shaper->looking = false;
  cairo_surface_t* picture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  if (picture && shaper->window) {
    const int width = gtk_widget_get_allocated_width(GTK_WIDGET(shaper->view));
    const int height = gtk_widget_get_allocated_height(GTK_WIDGET(shaper->view));
    const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(shaper->window));
    apply(shaper, drawn_region(picture, width, height, composited ? 1 : kSolid),
          drawn_region(picture, width, height, kSolid));
  }
  if (picture) cairo_surface_destroy(picture);
  release(shaper);
}

gboolean look(gpointer data) {
  auto* shaper = static_cast<Shaper*>(data);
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

cairo_region_t* drawn_region(cairo_surface_t* picture, int width_units, int height_units, unsigned min_alpha) {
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
      if ((row[x] >> 24) < min_alpha) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && (row[x] >> 24) >= min_alpha) ++x;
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
  update_input(shaper);
}

void shape_to_page(GtkWindow* window, WebKitWebView* view) {
  if (shaper_of(window)) return;
  auto* shaper = new Shaper{GTK_WIDGET(window), view};
  g_object_set_data(G_OBJECT(window), kShapeKey, shaper);
  apply(shaper, cairo_region_create(), nullptr);
  if (gtk_widget_get_mapped(GTK_WIDGET(window))) on_map(GTK_WIDGET(window), shaper);
  g_signal_connect(window, "map", G_CALLBACK(on_map), shaper);
  g_signal_connect(window, "unmap", G_CALLBACK(on_unmap), shaper);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroy), shaper);
}

}  // namespace fw::gtk
