// Session files as the browsers write them, for the tests of their readers: Firefox's
// compressed JSON, and a reader's tabs as plain address and title pairs.
#pragma once

#include <lz4.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "os/linux/browser_sessions/session_tabs.h"

namespace test {

using Tabs = std::vector<std::pair<std::string, std::string>>;

inline Tabs plain(const os::browser_sessions::TabList& tabs) {
  Tabs out;
  for (const auto& tab : tabs) out.emplace_back(tab.url, tab.title);
  return out;
}

// A Firefox .jsonlz4 file holding `json`.
inline std::string mozlz4(const std::string& json) {
  std::string out("mozLz40\0", 8);
  uint32_t size = static_cast<uint32_t>(json.size());
  out.append(reinterpret_cast<const char*>(&size), 4);
  std::string block(static_cast<size_t>(LZ4_compressBound(static_cast<int>(json.size()))), '\0');
  int written =
      LZ4_compress_default(json.data(), block.data(), static_cast<int>(json.size()), static_cast<int>(block.size()));
  return out + block.substr(0, static_cast<size_t>(written));
}

}  // namespace test
