// Where the well-known folders the interface names ("AppData", "Download",
// ...) are on this system: the XDG rules, and the application's own folders
// named by its identifier. The file and path plugins and the file scopes all
// ask here, so they agree.
#pragma once

#include "framework/app/base_dirs.h"

namespace host {

fw::BaseDirectories base_directories();

}  // namespace host
