// Diagnostics of the module: whole lines, tag included ("[ProcessTap] ..."),
// on standard output only. Safe from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace system_audio {

void log(std::string_view line);

// Where lines go instead of standard output; null restores it. For tests.
void set_log_sink(std::function<void(const std::string&)> sink);

}  // namespace system_audio
