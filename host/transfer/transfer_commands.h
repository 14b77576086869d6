// The transfer commands of the command table. Both run on the blocking pool:
// a transfer can take minutes and must not hold a shared worker meanwhile.
#pragma once

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

void register_transfer_commands(fw::CommandTable& table);

}  // namespace host
