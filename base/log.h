// Plain diagnostic lines. Callers pass the whole line, tag included
// ("[Setup] ..."); these helpers only pick the stream and flush.
#pragma once

#include <string_view>

namespace base {

void log_out(std::string_view line);
void log_err(std::string_view line);

}  // namespace base
