#include "host/lib/base_directories.h"

#include "host/lib/app_paths.h"
#include "host/manifest/app_config.h"
#include "os/xdg_dirs.h"

namespace host {
namespace {

std::optional<std::string> below(const std::optional<std::string>& base, const std::string& name) {
  if (!base) return std::nullopt;
  return *base + "/" + name;
}

}  // namespace

fw::BaseDirectories base_directories() {
  return [](fw::BaseDirectory directory) -> std::optional<std::string> {
    using enum fw::BaseDirectory;
    switch (directory) {
      case Home:
        return os::home_dir();
      case Temp:
        return os::temp_dir();
      case Data:
      case LocalData:
        return os::data_home();
      case Config:
        return os::config_home();
      case Cache:
        return os::cache_home();
      case Runtime:
        return os::runtime_dir();
      case Desktop:
        return os::desktop_dir();
      case Document:
        return os::documents_dir();
      case Download:
        return os::download_dir();
      case Audio:
        return os::music_dir();
      case Picture:
        return os::pictures_dir();
      case Video:
        return os::videos_dir();
      case Public:
        return os::public_dir();
      case Template:
        return os::templates_dir();
      case AppData:
      case AppLocalData: {
        auto dir = app_data_dir();
        if (!dir) return std::nullopt;
        return *dir;
      }
      case AppConfig:
        return below(os::config_home(), kIdentifier);
      case AppCache:
        return below(os::cache_home(), kIdentifier);
      case AppLog:
        return below(below(os::data_home(), kIdentifier), "logs");
      case Resource:
      case Executable:
      case Font:
        return std::nullopt;
    }
    return std::nullopt;
  };
}

}  // namespace host
