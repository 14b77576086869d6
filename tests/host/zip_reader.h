// Reads back what tests need from a ZIP archive: real tools (zipinfo, unzip)
// for names, modes, methods and content, and the central directory's raw
// flags, which the tools do not print.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_home.h"

namespace testing_support {

struct CommandOutput {
  int status = -1;
  std::string out;
};

inline CommandOutput run_command(const std::string& command) {
  CommandOutput result;
  FILE* pipe = popen(("LC_ALL=C.UTF-8 " + command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// One line of `zipinfo -l`: permissions, creator, size, method, name.
struct ListedEntry {
  std::string mode;
  std::string system;
  std::uint64_t size = 0;
  std::string method;
  std::string name;
};

inline std::vector<ListedEntry> zipinfo_entries(const std::filesystem::path& archive) {
  std::vector<ListedEntry> entries;
  auto listing = run_command("zipinfo " + quoted(archive.string()));
  std::size_t start = 0;
  while (start < listing.out.size()) {
    std::size_t end = listing.out.find('\n', start);
    if (end == std::string::npos) end = listing.out.size();
    std::string line = listing.out.substr(start, end - start);
    start = end + 1;
    if (line.size() < 10 || line[0] != '-') continue;
    // -rw-r--r--  2.0 unx     5 b- defN 24-Dec-13 08:05 name with spaces
    char mode[16], version[8], system[8], kind[8], method[8], date[16], time[8];
    unsigned long long size = 0;
    int consumed = 0;
    if (std::sscanf(line.c_str(), "%15s %7s %7s %llu %7s %7s %15s %7s %n", mode, version, system, &size, kind, method,
                    date, time, &consumed) < 8)
      continue;
    entries.push_back({mode, system, size, method, line.substr(static_cast<std::size_t>(consumed))});
  }
  return entries;
}

inline std::string unzip_entry(const std::filesystem::path& archive, const std::string& name) {
  return run_command("unzip -p " + quoted(archive.string()) + " " + quoted(name)).out;
}

// General-purpose flags of each central-directory record, in order.
inline std::vector<std::uint16_t> central_directory_flags(const std::filesystem::path& archive) {
  std::string bytes = read_file(archive);
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
  };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
  std::vector<std::uint16_t> flags;
  if (bytes.size() < 22) return flags;
  std::size_t end = bytes.size() - 22;
  std::size_t at = u32(end + 16);
  for (int i = 0, count = u16(end + 10); i < count && at + 46 <= bytes.size(); ++i) {
    flags.push_back(u16(at + 8));
    at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
  }
  return flags;
}

}  // namespace testing_support
