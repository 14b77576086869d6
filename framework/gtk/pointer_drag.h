// Moving a window that no window manager moves (an override-redirect one)
// with the pointer. Main thread.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// From the press of `button` at (press_x, press_y) on the desktop, in the
// windows' units, the window follows the pointer until the button is up,
// kept whole on the monitor under the pointer. Ends at once when the button
// is already up; a second call during a drag changes nothing.
void follow_pointer(GtkWindow* window, guint button, double press_x, double press_y);

}  // namespace fw::gtk
