// The local database's schema, as the steps that build it. The text of
// a released step never changes (its checksum is recorded when applied): a
// schema change is a new step with the next version.
#pragma once

#include <vector>

#include "framework/plugins/sql/migrations.h"

namespace host {

std::vector<fw::sql::Migration> database_migrations();

}  // namespace host
