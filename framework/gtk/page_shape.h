// Windows whose pages draw on a clear background are cut to the shape their
// page draws (an X shape mask, kept up to date): on a screen without a
// compositing manager X would show their clear pixels black. Clicks outside
// that shape reach the windows below, and while such a window lets the
// pointer through it still takes it on what its page draws solid. Main thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace fw::gtk {

// Keeps `window` cut to what `view` draws for as long as the window lives:
// to what it draws solid without a compositor, to every pixel it draws with one.
void shape_to_page(GtkWindow* window, WebKitWebView* view);

// Lets the pointer through the window to the windows below (true), or not.
// A window cut to what its page draws still takes it where the page draws solid.
void let_pointer_through(GtkWindow* window, bool through);

// The part of a picture of a page `width` by `height` units that is drawn:
// its pixels with an alpha of at least `min_alpha` (128: half opaque), in those
// units (a picture taken at scale 2 has two pixels per unit, whether or not it
// says so).
cairo_region_t* drawn_region(cairo_surface_t* picture, int width, int height, unsigned min_alpha);

}  // namespace fw::gtk
