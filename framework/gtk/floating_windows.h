// Window placement and the small windows that float above all others, on
// GTK over X11. Main thread.
#pragma once

#include <gtk/gtk.h>

#include "framework/app/backend.h"

namespace fw::gtk {

// The display's primary monitor, else its first one.
base::Result<Monitor> primary_monitor(GdkDisplay* display);
// The window's frame on the desktop, in logical units.
Frame outer_frame(GtkWindow* window);
void move_window(GtkWindow* window, double x, double y);
// Gives a window the user cannot resize exactly this size. (GTK sizes a
// window marked not resizable by its content's natural size instead, which
// for a web view can be larger than a small card.)
void hold_size(GtkWindow* window, double width, double height);
// Unmanaged by the window manager from the next show on: stacked above
// every managed window (full-screen ones included), on every workspace, out
// of the task bar, and never given the keyboard focus.
void float_above_all(GtkWindow* window);
// Raises the window without giving it the focus.
void order_front(GtkWindow* window);
// Lets pointer events through to what is below; a window cut to what its
// page draws still takes them there (see let_pointer_through).
void set_ignore_cursor_events(GtkWindow* window, bool ignore);

}  // namespace fw::gtk
