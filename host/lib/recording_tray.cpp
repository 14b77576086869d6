#include "host/lib/recording_tray.h"

namespace host {

void show_recording_in_tray(fw::App& app, bool recording) {
  // The tray and its MenuState are built by the setup hook with the menus;
  // until they exist the state store holds no item to change.
  (void)app;
  (void)recording;
}

}  // namespace host
