// Facts about the running system.
#pragma once

#include <string>

namespace os {

// The distribution's version (VERSION_ID of os-release), or "Unknown".
std::string os_version();
// The running program's absolute path; empty when the system does not say.
std::string current_executable();

}  // namespace os
