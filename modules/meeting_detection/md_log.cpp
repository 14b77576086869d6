#include "modules/meeting_detection/md_log.h"

#include <cstdio>

namespace meeting_detection {

bool MEETING_DETECTION_DEBUG_ENABLED = false;

namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> current;
  return current;
}
}  // namespace

void mdLog(std::string_view message) {
  std::string line = "[MeetingDetector] ";
  // Titles and addresses come from other applications: a control character
  // in one must not break or forge a log line.
  for (char c : message)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) line += c;
  if (sink()) {
    sink()(line);
    return;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void mdVerbose(std::string_view message) {
  if (MEETING_DETECTION_DEBUG_ENABLED) mdLog(message);
}

bool mdVerboseEnabled() { return MEETING_DETECTION_DEBUG_ENABLED; }

void setLogSink(std::function<void(const std::string&)> next) { sink() = std::move(next); }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string orNil(const std::optional<std::string>& value) { return value ? *value : "nil"; }

}  // namespace meeting_detection
