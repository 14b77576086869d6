// Diagnostics of the module: plain lines on standard output with the prefix
// "[MeetingDetector] ". Verbose lines appear only while the debug switch is
// on. Main thread only, like the rest of the module.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace meeting_detection {

extern bool verbose_logging;

void md_log(std::string_view message);
void md_verbose(std::string_view message);
bool md_verbose_enabled();

// Where whole lines (prefix included) go; null restores standard output.
// For tests and benchmarks.
void set_log_sink(std::function<void(const std::string&)> sink);

// A title inside a line: "{q}".
std::string quoted(std::string_view text);
// An optional value inside a line, "nil" when absent.
std::string or_nil(const std::optional<std::string>& value);

}  // namespace meeting_detection
