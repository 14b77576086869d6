// The permission commands of the command table. Their bodies may wait for
// seconds (a prompt, a slow system query), so they run on the runtime's
// blocking pool and never hold up the worker pool other commands share.
#pragma once

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

void register_permission_commands(fw::CommandTable& table);

// For the tray: whether the login item counts as enabled. May wait on the
// system: never on the main thread.
bool login_item_enabled();

}  // namespace host
