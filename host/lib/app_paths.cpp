#include "host/lib/app_paths.h"

#include "host/manifest/app_config.h"
#include "os/xdg_dirs.h"

namespace host {

base::Result<std::string> app_data_dir() {
  auto data = os::data_home();
  if (!data) return base::Error{"Unable to determine the application data folder"};
  return *data + "/" + kIdentifier;
}

base::Result<std::string> get_db_path() {
  auto dir = app_data_dir();
  if (!dir) return base::Error{"Unable to determine database path"};
  return *dir + "/tolvek.db";
}

base::Result<std::string> local_recordings_dir() {
  auto dir = app_data_dir();
  if (!dir) return dir;
  return *dir + "/local_recordings";
}

}  // namespace host
