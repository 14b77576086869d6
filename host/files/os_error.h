// System errors as the user sees them: the system's text and its number,
// e.g. "No such file or directory (os error 2)".
#pragma once

#include <string>

namespace host {

std::string os_error_text(int error_number);

}  // namespace host
