// The names the interface shows for the meeting platforms' ids.
#pragma once

#include <string_view>

namespace host::meeting {

// "Zoom" for "zoom" and so on; the whole id is compared exactly, and any
// other id, the empty one included, is shown as "Meeting".
const char* get_platform_display_name(std::string_view platform);

}  // namespace host::meeting
