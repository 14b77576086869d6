#include "os/system_info.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace os {
namespace {
std::string unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

std::string trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}
}  // namespace

std::string os_version() {
#if TOLVEK_RELEASE_BUILD
  const char* override_path = nullptr;
#else
  // TOLVEK_OS_RELEASE lets tests point at a file of their own; a release
  // build always reports the system's.
  const char* override_path = std::getenv("TOLVEK_OS_RELEASE");
#endif
  const std::string paths[] = {override_path ? override_path : "/etc/os-release", "/usr/lib/os-release"};
  for (const auto& path : paths) {
    std::ifstream file(path);
    if (!file) {
      if (override_path) return "Unknown";
      continue;
    }
    std::string line;
    while (std::getline(file, line)) {
      if (line.rfind("VERSION_ID=", 0) == 0) return trim(unquote(trim(line.substr(11))));
    }
    return "Unknown";
  }
  return "Unknown";
}

std::string without_deleted_mark(std::string link_target) {
  constexpr std::string_view kDeleted = " (deleted)";
  if (link_target.size() > kDeleted.size() && link_target.ends_with(kDeleted))
    link_target.resize(link_target.size() - kDeleted.size());
  return link_target;
}

std::string current_executable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : without_deleted_mark(path.string());
}

}  // namespace os
