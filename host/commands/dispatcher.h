// The application's command table: every command the interface may call by
// name, with its argument reader and where its body runs.
#pragma once

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

// The table; bodies get the application from their call info.
fw::CommandTable build_command_table();

// The invoke handler handed to the framework.
fw::InvokeHandler make_dispatcher();

}  // namespace host
