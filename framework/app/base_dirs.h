// The well-known folders a page may name instead of an absolute path
// ("AppData", "Download", ...). The application says where each one is;
// the framework only carries the answer to the plugins that need it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

enum class BaseDirectory {
  Audio,
  Cache,
  Config,
  Data,
  LocalData,
  Document,
  Download,
  Picture,
  Public,
  Video,
  Resource,
  Temp,
  AppConfig,
  AppData,
  AppLocalData,
  AppCache,
  AppLog,
  Desktop,
  Executable,
  Font,
  Home,
  Runtime,
  Template,
};

// By the names the interface uses ("AppData"); empty for any other text.
std::optional<BaseDirectory> base_directory_named(std::string_view name);

// Where a folder is; empty when this system has none.
using BaseDirectories = std::function<std::optional<std::string>(BaseDirectory)>;

}  // namespace fw
