// Versioned schema steps for one database and the bookkeeping that applies
// each exactly once. A step's script is checksummed when it is applied, so
// the text of a released step must never change: a schema change is always
// a new step with the next version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "framework/plugins/sql/connection.h"

namespace fw::sql {

enum class MigrationKind { Up };  // forward steps only; nothing is ever undone

struct Migration {
  std::int64_t version;
  std::string description;
  std::string sql;  // run as one script
  MigrationKind kind = MigrationKind::Up;
};

// The table that records applied steps: version, description, checksum,
// success, when it was applied and how long it took.
inline constexpr const char* kMigrationsTable = "_sql_migrations";

// Checks the recorded steps against the list, then runs every missing step
// in ascending version order, each in a transaction of its own together
// with its record. Stops at the first problem, with an error that names the
// version: a recorded step that is not in the list, recorded as failed, or
// recorded with a different script; or a step that fails. Answers the
// versions it applied.
base::Result<std::vector<std::int64_t>> apply_migrations(Connection& db, std::vector<Migration> migrations);

// The checksum recorded for a step's script.
std::string migration_checksum(const std::string& sql);

}  // namespace fw::sql
