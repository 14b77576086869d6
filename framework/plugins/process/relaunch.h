// Replaces this process by a fresh run of the same program with the same
// arguments. Call it after the application is torn down (windows, sockets
// and files closed). Returns only on failure, with the reason.
#pragma once

#include <string>

namespace fw {

std::string relaunch_current_process();

}  // namespace fw
