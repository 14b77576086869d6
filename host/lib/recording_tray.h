// The tray's "New Conversation" item follows the recording state: it reads
// "End Conversation" while a recording runs.
#pragma once

#include "framework/app/app.h"

namespace host {

// Main thread. Changes the item once the setup hook has stored the tray's
// MenuState; before that there is no item and nothing happens. A failure to
// set the text is ignored.
void show_recording_in_tray(fw::App& app, bool recording);

}  // namespace host
