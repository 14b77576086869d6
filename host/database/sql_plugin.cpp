#include "host/database/sql_plugin.h"

#include <sys/stat.h>

#include <filesystem>

#include "host/lib/app_paths.h"
#include "host/manifest/app_config.h"

namespace host {
namespace {
// Creates folder (and its missing parents, as usual) with the last one open
// to its owner only. A folder that exists is left as the user has it.
void make_private_folder(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  mkdir(folder.c_str(), 0700);
}
}  // namespace

std::unique_ptr<fw::sql::SqlPlugin> make_sql_plugin(std::vector<fw::sql::Migration> migrations) {
  // The plugin resolves "sqlite:tolvek.db" inside this folder, so the file it
  // opens is the one get_db_path names. Without a folder every load fails
  // with the reason, which fails the build through the preload.
  auto db_path = get_db_path();
  // The user's recordings and conversations live here: readable by the user only.
  if (db_path) make_private_folder(std::filesystem::path(*db_path).parent_path());
  base::Result<std::string> folder =
      db_path ? base::Result<std::string>(std::filesystem::path(*db_path).parent_path().string())
              : base::Result<std::string>(base::Error{db_path.error()});
  auto plugin = std::make_unique<fw::sql::SqlPlugin>(std::move(folder));
  plugin->add_migrations(kDatabaseUrl, std::move(migrations));
  return plugin;
}

}  // namespace host
