#include "modules/system_audio/sa_log.h"

#include <mutex>

#include "base/log.h"

namespace system_audio {
namespace {

std::mutex sink_mutex;  // guards sink
std::function<void(const std::string&)> sink;

}  // namespace

void log(std::string_view line) {
  std::lock_guard lock(sink_mutex);
  if (sink) {
    sink(std::string(line));
    return;
  }
  base::log_out(line);
}

void set_log_sink(std::function<void(const std::string&)> new_sink) {
  std::lock_guard lock(sink_mutex);
  sink = std::move(new_sink);
}

}  // namespace system_audio
