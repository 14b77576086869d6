// The detector's two C callbacks, turned into "meeting-detected" and
// "meeting-ended" for every window of the application that started
// detection. The callbacks carry no context, so they reach that application
// through the one callback pointer (host/lib/callback_app.h); events flow
// only once the application has started detection.
#pragma once

#include "framework/app/app.h"

namespace host::meeting {

// Makes app the target of the callbacks from now on. False when another
// application of this process already serves the platform callbacks.
bool send_meeting_events_to(fw::App& app);

// Handed to the detector. Main thread (the detector's poll).
void meeting_detected_callback(const char* platform, const char* title, const char* url, const char* source);
void meeting_ended_callback();

// The callbacks' work on a given application (nullptr: nothing is emitted).
void report_meeting_detected(fw::App* app, const char* platform, const char* title, const char* url,
                             const char* source);
void report_meeting_ended(fw::App* app);

}  // namespace host::meeting
