// Diagnostics of the module: plain lines on standard output with the prefix
// "[MeetingDetector] ". Verbose lines appear only while the debug switch is
// on. Main thread only, like the rest of the module.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace meeting_detection {

extern bool MEETING_DETECTION_DEBUG_ENABLED;

void mdLog(std::string_view message);
void mdVerbose(std::string_view message);
bool mdVerboseEnabled();

// Where whole lines (prefix included) go; null restores standard output.
// For tests and benchmarks.
void setLogSink(std::function<void(const std::string&)> sink);

// A title inside a line: "{q}".
std::string quoted(std::string_view text);
// An optional value inside a line, "nil" when absent.
std::string orNil(const std::optional<std::string>& value);

}  // namespace meeting_detection
