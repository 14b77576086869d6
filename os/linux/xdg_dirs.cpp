#include "os/xdg_dirs.h"

#include <cstdlib>
#include <fstream>

namespace os {
namespace {
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

// XDG values must be absolute; a relative one is ignored as the rules say.
std::optional<std::string> base_dir(const char* variable, const char* fallback_below_home) {
  auto value = env(variable);
  if (value && (*value)[0] == '/') return value;
  auto home = home_dir();
  if (!home) return std::nullopt;
  return *home + "/" + fallback_below_home;
}
}  // namespace

std::optional<std::string> home_dir() { return env("HOME"); }
std::optional<std::string> data_home() { return base_dir("XDG_DATA_HOME", ".local/share"); }
std::optional<std::string> cache_home() { return base_dir("XDG_CACHE_HOME", ".cache"); }
std::optional<std::string> config_home() { return base_dir("XDG_CONFIG_HOME", ".config"); }
std::optional<std::string> runtime_dir() { return env("XDG_RUNTIME_DIR"); }

std::string temp_dir() {
  auto value = env("TMPDIR");
  if (value && (*value)[0] == '/') {
    while (value->size() > 1 && value->back() == '/') value->pop_back();
    return *value;
  }
  return "/tmp";
}

std::optional<std::string> user_dir(const std::string& key, const std::string& fallback_name) {
  auto home = home_dir();
  if (!home) return std::nullopt;
  if (auto direct = env(key.c_str())) return direct;
  if (auto config = config_home()) {
    std::ifstream file(*config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(file, line)) {
      if (line.rfind(key + "=", 0) != 0) continue;
      std::string value = line.substr(key.size() + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      if (value.rfind("$HOME", 0) == 0) value = *home + value.substr(5);
      if (!value.empty() && value[0] == '/') return value;
    }
  }
  return *home + "/" + fallback_name;
}

}  // namespace os
