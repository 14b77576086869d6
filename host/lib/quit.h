// Quitting from the tray or the application menu. A recording under way is
// not lost: the main window is asked ("quit-requested") to stop it and hand
// it to the outbox, and says it is done through quit_app; the loop then ends,
// or once kQuitSaveLimit has passed in any case. Transfers in flight are
// aborted as the loop ends: an upload cut short stays in the outbox and is
// sent again at the next start.
#pragma once

#include <chrono>

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

inline constexpr auto kQuitSaveLimit = std::chrono::seconds(15);
// How long the teardown after the loop may take before the process ends anyway.
inline constexpr auto kTeardownLimit = std::chrono::seconds(5);

// The user's Quit (main thread). A second request while one is under way changes nothing.
void begin_quit(fw::App& app, int code);
// Ends the loop now with the code of the quit under way (0 when none was
// begun), aborting every transfer in flight. Any thread.
void finish_quit(fw::App& app);

// Ends the process with code once `limit` has passed, whatever the teardown
// is waiting for. Called when the loop has ended.
void end_process_after(std::chrono::milliseconds limit, int code);

void register_quit_commands(fw::CommandTable& table);

}  // namespace host
