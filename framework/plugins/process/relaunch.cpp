#include "framework/plugins/process/relaunch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace fw {

std::string relaunch_current_process() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (arguments.empty()) return "cannot read this process's arguments";
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The program's file by its path, not /proc/self/exe: after an update has
  // replaced the file, that link still leads to the old, deleted one.
  std::string program(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0) return std::string("cannot restart: ") + std::strerror(errno);
  program.resize(static_cast<std::size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (program.size() > kDeleted.size() &&
      program.compare(program.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    program.resize(program.size() - kDeleted.size());
  execv(program.c_str(), argv.data());
  return std::string("cannot restart: ") + std::strerror(errno);
}

}  // namespace fw
