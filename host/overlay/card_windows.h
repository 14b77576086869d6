// Building the card-sized windows (notification, popups) and showing one a
// moment after it was built, once its page has started.
#pragma once

#include <functional>
#include <string>

#include "framework/app/app.h"
#include "host/overlay/aux_windows.h"

namespace host::overlay {

// Builds the window hidden at `at` on the primary monitor (computed from it)
// and prepares it to float. The prepare failure goes to on_prepare_failure.
base::Result<void> build_card_window(fw::App& app, const std::string& label, const std::string& page,
                                     Point (*at)(const fw::Monitor&),
                                     const std::function<void(const std::string&)>& on_prepare_failure = {});

// Shows the window 50 ms from now (main thread) and answers the show's outcome.
void show_card_window_soon(fw::App& app, const std::string& label, std::function<void(base::Result<void>)> done);

}  // namespace host::overlay
