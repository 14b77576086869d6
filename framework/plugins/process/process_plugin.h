// plugin:process — restart: ends the event loop (no veto: this is the
// framework's own restart, after an update) and the application starts
// itself again once it is torn down (see relaunch.h). Ending the process
// without a restart is not offered to pages.
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

std::unique_ptr<Plugin> make_process_plugin();

}  // namespace fw
