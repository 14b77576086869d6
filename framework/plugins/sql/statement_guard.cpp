#include "framework/plugins/sql/statement_guard.h"

#include <sqlite3.h>

#include <string_view>

namespace fw::sql {
namespace {

int authorize(void*, int action, const char*, const char* detail, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:  // also how VACUUM INTO opens its target
    case SQLITE_DETACH:
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      return detail && std::string_view(detail) == "load_extension" ? SQLITE_DENY : SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

int authorize_in_batch(void* data, int action, const char* first, const char* second, const char* database,
                       const char* trigger) {
  if (action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT) return SQLITE_DENY;
  return authorize(data, action, first, second, database, trigger);
}

}  // namespace

void guard_connection(sqlite3* db) {
  sqlite3_set_authorizer(db, authorize, nullptr);
  // Belt and braces: even an ATTACH the authorizer missed finds no free slot.
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

BatchGuard::BatchGuard(sqlite3* db) : db_(db) { sqlite3_set_authorizer(db_, authorize_in_batch, nullptr); }

BatchGuard::~BatchGuard() { sqlite3_set_authorizer(db_, authorize, nullptr); }

}  // namespace fw::sql
