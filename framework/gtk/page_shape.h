// Windows whose pages draw on a clear background, on a screen without a
// compositing manager: X shows their clear pixels black, so each such window
// is cut to the shape its page draws (an X shape mask, kept up to date) and
// its clicks outside that shape reach the windows below. Main thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace fw::gtk {

// Keeps `window` cut to what `view` draws for as long as the window lives,
// whenever the screen has no compositor; with one, the window is left whole.
void shape_to_page(GtkWindow* window, WebKitWebView* view);

// Lets the pointer through the window to the windows below (true), or not.
// A window cut to what its page draws still takes it where the page draws.
void let_pointer_through(GtkWindow* window, bool through);

// The part of a picture of a page `width` by `height` units that is drawn:
// its pixels at least half opaque, in those units (a picture taken at scale 2
// has two pixels per unit, whether or not it says so).
cairo_region_t* drawn_region(cairo_surface_t* picture, int width, int height);

}  // namespace fw::gtk
