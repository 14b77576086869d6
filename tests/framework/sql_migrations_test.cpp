#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "sql_test_support.h"

namespace {

using namespace sql_test;

std::vector<std::int64_t> applied(Connection& db, std::vector<Migration> steps) {
  auto ran = fw::sql::apply_migrations(db, std::move(steps));
  if (!ran) throw std::runtime_error(ran.error());
  return ran.value();
}

TEST(SqlMigrations, ApplyTheMissingStepsInVersionOrderOnce) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  EXPECT_EQ(applied(*db, {kB, kA}), (std::vector<std::int64_t>{1, 2}));
  ASSERT_TRUE(db->execute("INSERT INTO a (x) VALUES ('kept'), ('too')"));
  EXPECT_EQ(applied(*db, {kA, kB}), std::vector<std::int64_t>{});
  // An older database takes only the new step; existing rows get its default.
  EXPECT_EQ(applied(*db, {kA, kB, kC}), std::vector<std::int64_t>{3});
  EXPECT_EQ(select(*db, "SELECT x, z FROM a ORDER BY rowid"),
            base::Json::parse(R"([{"x":"kept","z":0},{"x":"too","z":0}])"));

  base::Json expected = base::Json::array();
  for (const auto& step : {kA, kB, kC})
    expected.push_back({{"version", step.version},
                        {"description", step.description},
                        {"checksum", fw::sql::migration_checksum(step.sql)},
                        {"success", 1}});
  EXPECT_EQ(select(*db, "SELECT version, description, checksum, success FROM _sql_migrations ORDER BY version"),
            expected);
}

TEST(SqlMigrations, RefuseADatabaseThatDisagreesWithTheList) {
  Migration changed_b = kB;
  changed_b.sql = "CREATE TABLE b (y, extra);";
  struct Case {
    const char* tamper;
    std::vector<Migration> list;
    const char* error;
  };
  for (const auto& c : {
           Case{"", {kA, changed_b, kC, kD}, "migration 2 (create_b) was applied with a different script"},
           Case{"", {kA, kB, kD}, "migration 3 was applied to the database but is missing from the migration list"},
           Case{"UPDATE _sql_migrations SET success = 0 WHERE version = 1",
                {kA, kB, kC, kD},
                "migration 1 (create_a) is recorded as failed"},
       }) {
    testing_support::TempDir dir;
    auto db = open_db(dir / "app.db");
    applied(*db, {kA, kB, kC});
    ASSERT_TRUE(db->execute(c.tamper));
    auto ran = fw::sql::apply_migrations(*db, c.list);
    ASSERT_FALSE(ran) << c.error;
    EXPECT_EQ(ran.error(), c.error);
    EXPECT_FALSE(has_table(*db, "d")) << "no step runs after a mismatch";
  }
}

TEST(SqlMigrations, AFailingStepKeepsTheStepsBeforeItAndNothingOfItself) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  Migration broken_b = kB;
  broken_b.sql = "CREATE TABLE b (y); INSERT INTO missing VALUES (1);";
  auto ran = fw::sql::apply_migrations(*db, {kA, broken_b, kC});
  ASSERT_FALSE(ran);
  EXPECT_EQ(ran.error(),
            "migration 2 (create_b) failed: error returned from database: (code: 1) no such table: missing");
  EXPECT_FALSE(has_table(*db, "b"));
  EXPECT_EQ(select(*db, "SELECT version FROM _sql_migrations"), base::Json::parse(R"([{"version":1}])"));
  // The failed step was never recorded, so its corrected script runs next time.
  EXPECT_EQ(applied(*db, {kA, kB, kC}), (std::vector<std::int64_t>{2, 3}));
}

}  // namespace
