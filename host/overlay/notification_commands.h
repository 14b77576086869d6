// The notification card's window ("notification"): built ahead of time and
// hidden, shown for a card, hidden again between cards so its page stays
// loaded.
#pragma once

#include "framework/bridge/command_table.h"

namespace host::overlay {

void register_notification_commands(fw::CommandTable& table);

}  // namespace host::overlay
