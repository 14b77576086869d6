// The SQL plugin as the app registers it: its databases live in the
// application data folder, and "sqlite:tolvek.db" gets the app's schema.
#pragma once

#include <memory>
#include <vector>

#include "framework/plugins/sql/sql_plugin.h"

namespace host {

std::unique_ptr<fw::sql::SqlPlugin> make_sql_plugin(std::vector<fw::sql::Migration> migrations);

}  // namespace host
