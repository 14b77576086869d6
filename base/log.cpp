#include "base/log.h"

#include <cstdio>
#include <mutex>

namespace base {
namespace {
std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

void write_line(FILE* stream, std::string_view line) {
  std::lock_guard lock(log_mutex());
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}
}  // namespace

void log_out(std::string_view line) { write_line(stdout, line); }
void log_err(std::string_view line) { write_line(stderr, line); }

}  // namespace base
