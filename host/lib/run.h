// Start-up: assemble the application in a fixed order and run its loop.
#pragma once

#include <string>
#include <vector>

namespace host {

// Never returns while the application lives; answers the process exit code.
int run(const std::vector<std::string>& args);

}  // namespace host
