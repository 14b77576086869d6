#include "host/database/sql_plugin.h"

#include <filesystem>

#include "host/lib/app_paths.h"
#include "host/manifest/app_config.h"

namespace host {

std::unique_ptr<fw::sql::SqlPlugin> make_sql_plugin(std::vector<fw::sql::Migration> migrations) {
  // The plugin resolves "sqlite:tolvek.db" inside this folder, so the file it
  // opens is the one get_db_path names. Without a folder every load fails
  // with the reason, which fails the build through the preload.
  auto db_path = get_db_path();
  fw::Result<std::string> folder = db_path
                                       ? fw::Result<std::string>(std::filesystem::path(*db_path).parent_path().string())
                                       : fw::Result<std::string>(fw::Error{db_path.error()});
  auto plugin = std::make_unique<fw::sql::SqlPlugin>(std::move(folder));
  plugin->add_migrations(kDatabaseUrl, std::move(migrations));
  return plugin;
}

}  // namespace host
