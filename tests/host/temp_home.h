// A throw-away home folder for tests that write where the user's files live:
// HOME and the XDG variables point into a fresh temporary folder, and the
// previous values come back when it goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "../support/temp_dir.h"

namespace testing_support {

class TempHome {
 public:
  TempHome() : root_(std::filesystem::canonical(dir_.path())) {
    home_ = root_ / "home";
    std::filesystem::create_directories(home_ / "Desktop");
    std::filesystem::create_directories(home_ / "Documents");
    std::filesystem::create_directories(root_ / "outside");
    set("HOME", home_.string());
    set("XDG_CONFIG_HOME", (home_ / ".config").string());
    set("XDG_DATA_HOME", (home_ / ".local/share").string());
    set("XDG_DESKTOP_DIR", std::nullopt);
    set("XDG_DOCUMENTS_DIR", std::nullopt);
  }
  ~TempHome() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // The temporary folder that holds "home" and "outside" (not inside home).
  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path outside() const { return root_ / "outside"; }

  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }

 private:
  TempDir dir_;  // removed last, after the variables are back
  std::filesystem::path root_;
  std::filesystem::path home_;
  std::map<std::string, std::optional<std::string>> saved_;
};

inline void write_file(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace testing_support
