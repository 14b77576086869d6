#include "modules/system_audio/sa_log.h"

#include <mutex>

#include "base/log.h"

namespace system_audio {
namespace {

std::mutex sinkMutex;  // guards sink
std::function<void(const std::string&)> sink;

}  // namespace

void log(std::string_view line) {
  std::lock_guard lock(sinkMutex);
  if (sink) {
    sink(std::string(line));
    return;
  }
  base::log_out(line);
}

void setLogSink(std::function<void(const std::string&)> newSink) {
  std::lock_guard lock(sinkMutex);
  sink = std::move(newSink);
}

}  // namespace system_audio
