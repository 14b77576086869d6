#include "framework/plugins/sql/migrations.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace fw::sql {
namespace {

std::string name_of(const Migration& step) {
  return "migration " + std::to_string(step.version) + " (" + step.description + ")";
}

base::Result<void> apply_one(Connection& db, const Migration& step) {
  auto started = std::chrono::steady_clock::now();
  if (auto begun = db.execute("BEGIN IMMEDIATE"); !begun)
    return base::Error{name_of(step) + " failed: " + begun.error()};
  auto fail = [&](const std::string& cause) -> base::Result<void> {
    (void)db.execute("ROLLBACK");  // may already be rolled back by SQLite itself
    return base::Error{name_of(step) + " failed: " + cause};
  };
  if (auto ran = db.execute(step.sql); !ran) return fail(ran.error());
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  auto recorded =
      db.execute(std::string("INSERT INTO ") + kMigrationsTable +
                     " (version, description, checksum, success, execution_time_ms)"
                     " VALUES ($1, $2, $3, 1, $4)",
                 base::Json::array({step.version, step.description, migration_checksum(step.sql), took.count()}));
  if (!recorded) return fail(recorded.error());
  if (auto committed = db.execute("COMMIT"); !committed) return fail(committed.error());
  return {};
}

}  // namespace

std::string migration_checksum(const std::string& sql) {
  g_autofree gchar* hex =
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(sql.data()), sql.size());
  return hex;
}

base::Result<std::vector<std::int64_t>> apply_migrations(Connection& db, std::vector<Migration> migrations) {
  std::sort(migrations.begin(), migrations.end(),
            [](const Migration& a, const Migration& b) { return a.version < b.version; });
  std::map<std::int64_t, const Migration*> by_version;
  for (const auto& step : migrations) {
    if (!by_version.emplace(step.version, &step).second)
      return base::Error{"migration " + std::to_string(step.version) + " is listed twice"};
  }

  auto created = db.execute(std::string("CREATE TABLE IF NOT EXISTS ") + kMigrationsTable +
                            " (version INTEGER PRIMARY KEY, description TEXT NOT NULL, checksum TEXT NOT NULL,"
                            " success INTEGER NOT NULL, installed_on INTEGER NOT NULL DEFAULT (strftime('%s','now')),"
                            " execution_time_ms INTEGER NOT NULL)");
  if (!created) return base::Error{"Failed to create the migrations table: " + created.error()};
  auto recorded = db.select(std::string("SELECT version, description, checksum, success FROM ") + kMigrationsTable +
                            " ORDER BY version");
  if (!recorded) return base::Error{"Failed to read the applied migrations: " + recorded.error()};

  std::set<std::int64_t> applied;
  for (const auto& row : recorded.value()) {
    auto version = row["version"].get<std::int64_t>();
    auto listed = by_version.find(version);
    if (listed == by_version.end())
      return base::Error{"migration " + std::to_string(version) +
                         " was applied to the database but is missing from the migration list"};
    const Migration& step = *listed->second;
    if (!row["success"].is_number_integer() || row["success"].get<std::int64_t>() != 1)
      return base::Error{name_of(step) + " is recorded as failed"};
    if (!row["checksum"].is_string() || row["checksum"].get<std::string>() != migration_checksum(step.sql))
      return base::Error{name_of(step) + " was applied with a different script"};
    applied.insert(version);
  }

  std::vector<std::int64_t> ran;
  for (const auto& step : migrations) {
    if (applied.count(step.version)) continue;
    if (auto status = apply_one(db, step); !status) return base::Error{status.error()};
    ran.push_back(step.version);
  }
  return ran;
}

}  // namespace fw::sql
