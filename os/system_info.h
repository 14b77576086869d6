// Facts about the running system.
#pragma once

#include <string>

namespace os {

// The distribution's version (VERSION_ID of os-release), or "Unknown".
std::string os_version();
// The running program's absolute path; empty when the system does not say.
// After an update has replaced the program's file, the path of the new file
// (the kernel's link to the running one ends in " (deleted)").
std::string current_executable();
// A link target of /proc/<pid>/exe without the kernel's " (deleted)" mark.
std::string without_deleted_mark(std::string link_target);

}  // namespace os
