#include "framework/plugins/sql/statement_guard.h"

#include <sqlite3.h>
#include <strings.h>

#include <string_view>

namespace fw::sql {
namespace {

bool named(const char* name, const char* expected) { return name && ::strcasecmp(name, expected) == 0; }

bool denied_function(const char* name) { return named(name, "load_extension") || named(name, "fts3_tokenizer"); }

// The pragmas the app sets and reads on its connections, and the read-only
// views of the schema its checks read.
bool admitted_pragma(const char* name) {
  for (const char* admitted :
       {"foreign_keys", "journal_mode", "table_info", "index_list", "index_info", "foreign_key_list"})
    if (named(name, admitted)) return true;
  return false;
}

int authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:  // also how VACUUM INTO opens its target
    case SQLITE_DETACH:
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      return denied_function(second) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_PRAGMA:  // also the pragma_* table-valued functions
      return admitted_pragma(first) ? SQLITE_OK : SQLITE_DENY;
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
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // The library's default; it must not depend on how it was built.
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
}

BatchGuard::BatchGuard(sqlite3* db) : db_(db) { sqlite3_set_authorizer(db_, authorize_in_batch, nullptr); }

BatchGuard::~BatchGuard() { sqlite3_set_authorizer(db_, authorize, nullptr); }

}  // namespace fw::sql
