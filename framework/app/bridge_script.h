// The script every page gets before its own scripts run, in the top frame
// only. It defines the host global the web interface talks to.
#pragma once

#include <string>

#include "framework/app/config.h"

namespace fw {

// @TOKEN@ and @LABEL@ are left to be replaced with JSON string literals per window.
std::string bridge_script_template(const PageBridge& names);

}  // namespace fw
