// One CSS pixel of a window's page is one of the window's logical units.
//
// WebKitGTK zooms a page by the dots per inch of its monitor (a CSS inch kept
// at an inch of glass), but not every view: whether it does depends on what
// it knew of the screen when the view was made. Our windows are sized in
// logical units and their pages are laid out for exactly that size, so a
// zoomed page overflows its window or fills a part of it. Main thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace fw::gtk {

// Reads the width the page is laid out at whenever the page, the view's size
// or the window's monitor changes, and sets the view's zoom level so that it
// equals the view's width in logical units.
void keep_css_pixel_at_unit(GtkWindow* window, WebKitWebView* view);

// The zoom level that brings a page laid out `css_width` wide in a view
// `view_width` units wide at `level` to one CSS pixel per unit; `level`
// itself when the two already agree (within a fraction of a pixel) or when
// either width is unknown.
double unit_zoom_level(double level, double view_width, double css_width);

}  // namespace fw::gtk
