#include "host/lib/recording_tray.h"

#include "host/lib/menus.h"

namespace host {

void show_recording_in_tray(fw::App& app, bool recording) {
  auto state = app.state().get<MenuState>();
  if (!state) return;
  (void)state->new_conversation.set_text(recording ? "End Conversation" : "New Conversation");
}

}  // namespace host
