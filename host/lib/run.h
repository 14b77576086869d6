// Start-up: assemble the application in a fixed order and run its loop.
#pragma once

namespace host {

// Never returns while the application lives; answers the process exit code.
int run();

}  // namespace host
