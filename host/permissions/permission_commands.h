// The permission commands of the command table. Their bodies may wait for
// seconds (a prompt, a slow system query), so they run on the runtime's
// blocking pool and never hold up the worker pool other commands share.
#pragma once

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

void register_permission_commands(fw::CommandTable& table, fw::App** app);

// For the setup hook and the tray: whether the login item counts as enabled,
// read on the blocking pool while the calling (main) thread waits.
bool read_login_item_enabled(fw::App& app);

}  // namespace host
