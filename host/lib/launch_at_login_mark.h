// The tray's "Launch at Login" check mark follows the login item. Reading and
// changing the login item may wait on the system, so both happen on the
// blocking pool; the mark is set back on the main thread when they are done.
#pragma once

#include "framework/app/app.h"

namespace host {

// Reads the login item and sets the mark (an unreadable status counts as not
// enabled). Nothing happens before the tray's MenuState exists. Main thread.
void refresh_launch_at_login_mark(fw::App& app);

// After a click: the mark has already flipped itself, which is the state
// asked for. Registers or unregisters, then shows the state read back (a
// registration may still await the user's approval); a change that failed
// puts the mark back to what it was before the click. Main thread.
void toggle_launch_at_login(fw::App& app);

}  // namespace host
