// Facts about the running system.
#pragma once

#include <string>

namespace os {

// The distribution's version (VERSION_ID of os-release), or "Unknown".
std::string os_version();

}  // namespace os
