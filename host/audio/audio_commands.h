// The audio commands of the command table, all answered at once on the main
// thread. The start commands first point audio events at the calling
// application.
#pragma once

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

void register_audio_commands(fw::CommandTable& table, fw::App** app);

namespace audio {
// Ends every capture and empties the application handle: for the end of the
// process (before the application goes away) and for tests.
void shutdown_audio_capture();
}  // namespace audio

}  // namespace host
