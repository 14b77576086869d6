// Text that crosses the platform modules' C interface: copied into our own
// strings at once, each invalid UTF-8 sequence replaced by U+FFFD.
#pragma once

#include <optional>
#include <string>

namespace host::meeting {

// A copy of a text the module lends for the length of a call.
std::string copy_module_text(const char* text);

// A copy of a text the module handed over, which is then released with
// free(); nothing for a null pointer.
std::optional<std::string> take_module_text(char* text);

}  // namespace host::meeting
