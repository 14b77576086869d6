// The script every page gets before its own scripts run, in the top frame
// only. It defines the host global the web interface talks to.
#pragma once

#include <string>

namespace fw {

// @TOKEN@ and @LABEL@ are replaced with JSON string literals per window.
const std::string& bridge_script_template();

}  // namespace fw
