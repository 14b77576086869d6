#include "host/lib/tray_icon.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/icons/app_icon.h"
#include "os/xdg_dirs.h"

namespace host {

std::string tray_icon_file(const std::string& identifier) {
  auto cache = os::cache_home();
  if (!cache) return {};
  const std::filesystem::path folder = std::filesystem::path(*cache) / identifier;
  const std::filesystem::path file = folder / "tray-icon.png";
  const std::string_view icon = app_icon_png();
  std::ifstream existing(file, std::ios::binary);
  if (existing && std::string(std::istreambuf_iterator<char>(existing), {}) == icon) return file.string();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Written beside and renamed, so the tray never reads half a picture.
  const std::filesystem::path temp = folder / "tray-icon.png.new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(icon.data(), static_cast<std::streamsize>(icon.size()));
    if (!out) return {};
  }
  std::filesystem::rename(temp, file, error);
  return error ? std::string() : file.string();
}

}  // namespace host
