// Keeping the small windows above every other one. All of it is best effort:
// a window that cannot float still works, less well, so these failures never
// become a command's error. Main thread, except schedule_order_front.
#pragma once

#include <string>

#include "framework/app/app.h"

namespace host::overlay {

// A freshly built (hidden) window: always on top, then floating above
// full-screen windows from its first show, never taking the keyboard focus.
// The failure's text, if any, for the callers that log it.
base::Result<void> prepare_floating(fw::App& app, const std::string& label);

// Shows the window and brings it to the front, then again 250 ms and 600 ms
// later (a full-screen window that comes forward meanwhile would cover it).
// Only a failed show is an error.
base::Result<void> show_floating(fw::App& app, const std::string& label);

// The two later order-fronts; does nothing for a window that is gone by then.
void schedule_order_front(fw::App& app, const std::string& label);

}  // namespace host::overlay
