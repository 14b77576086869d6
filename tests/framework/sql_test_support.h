// What the SQL tests share: a connection that must open, rows that must come back, and
// the steps of a small schema.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "base/json.h"
#include "framework/plugins/sql/connection.h"
#include "framework/plugins/sql/migrations.h"

namespace sql_test {

using fw::sql::Connection;
using fw::sql::Migration;

inline std::unique_ptr<Connection> open_db(const std::string& path) {
  auto opened = Connection::open(path);
  if (!opened) throw std::runtime_error(opened.error());
  return std::move(opened.value());
}

inline base::Json select(Connection& db, const std::string& query, const base::Json& values = base::Json::array()) {
  auto rows = db.select(query, values);
  if (!rows) throw std::runtime_error(rows.error());
  return rows.value();
}

// Steps of a small schema, in the shape an application registers them.
inline const Migration kA{1, "create_a", "CREATE TABLE a (x);"};
inline const Migration kB{2, "create_b", "CREATE TABLE b (y); CREATE INDEX b_y ON b(y);"};
inline const Migration kC{3, "add_z", "ALTER TABLE a ADD COLUMN z INTEGER NOT NULL DEFAULT 0;"};
inline const Migration kD{4, "create_d", "CREATE TABLE d (w);"};

inline bool has_table(Connection& db, const std::string& name) {
  return !select(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = $1", base::Json::array({name}))
              .empty();
}

}  // namespace sql_test
