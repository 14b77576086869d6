// The app's icon (host/icons/tolvek.svg), built into the program as PNG.
#pragma once

#include <string_view>

namespace host {

// 256 px: windows, the About dialog and the tray scale it down.
std::string_view app_icon_png();

}  // namespace host
