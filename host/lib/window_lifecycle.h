// The application lives on when its windows close: closing the main window
// hides it (leaving full screen first), exit requests raised inside the
// framework are vetoed, and the title bar's close button and full-screen
// changes of the main window come back here through two plain callbacks.
#pragma once

#include "framework/app/app.h"

namespace host {

// Run events: ExitRequested is vetoed and hides the main window; Reopen
// without a visible window brings the main window back; QuitRequested
// begins the quit (quit.h).
void on_run_event(fw::App& app, fw::RunEvent& event);
// Window events: a close request of "main" hides it instead; every closing
// window gets its native class restored first.
void on_window_event(fw::App& app, fw::WindowEvent& event);

// The title-bar integration's callbacks; they act on callback_app() and do
// nothing until the setup hook has set it. Main thread.
void on_close_requested();
void on_fullscreen_changed(bool is_fullscreen);
// The same on a given application (nullptr: not set up yet).
void close_requested(fw::App* app);
void fullscreen_changed(fw::App* app, bool is_fullscreen);

}  // namespace host
