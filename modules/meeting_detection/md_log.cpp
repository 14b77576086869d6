#include "modules/meeting_detection/md_log.h"

#include <cstdio>

namespace meeting_detection {

bool verbose_logging = false;

namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> current;
  return current;
}
}  // namespace

void md_log(std::string_view message) {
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

void md_verbose(std::string_view message) {
  if (verbose_logging) md_log(message);
}

bool md_verbose_enabled() { return verbose_logging; }

void set_log_sink(std::function<void(const std::string&)> next) { sink() = std::move(next); }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string or_nil(const std::optional<std::string>& value) { return value ? *value : "nil"; }

}  // namespace meeting_detection
