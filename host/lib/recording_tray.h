// The tray's conversation item follows the recording state: it reads "End
// Conversation" while a recording runs and "New Conversation" otherwise.
#pragma once

#include "framework/app/app.h"

namespace host {

inline constexpr const char* kNewConversationText = "New Conversation";
inline constexpr const char* kEndConversationText = "End Conversation";

inline const char* conversation_item_text(bool recording) {
  return recording ? kEndConversationText : kNewConversationText;
}

// Main thread. Sets the item's text once the setup hook has stored the
// tray's MenuState; before that there is no item and nothing happens. A
// failure to set the text is ignored.
void show_recording_in_tray(fw::App& app, bool recording);

}  // namespace host
