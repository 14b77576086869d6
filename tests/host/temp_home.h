// A throw-away home folder for tests that write where the user's files live:
// HOME and the XDG variables point into a fresh temporary folder, and the
// previous values come back when it goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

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
    set("XDG_DOWNLOAD_DIR", std::nullopt);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // The temporary folder that holds "home" and "outside" (not inside home).
  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path outside() const { return root_ / "outside"; }

  // nullopt unsets the variable; it is put back when the home goes.
  void set(const std::string& name, const std::optional<std::string>& value) { env_.set(name, value); }

 private:
  TempDir dir_;  // removed last, after the variables are back
  ScopedEnv env_;
  std::filesystem::path root_;
  std::filesystem::path home_;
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
