#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "sql_test_support.h"

namespace {

using namespace sql_test;

TEST(SqlConnection, OpensWithForeignKeysAndWalCreatingItsFolder) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "a/b/app.db");
  EXPECT_TRUE(std::filesystem::exists(dir / "a/b/app.db"));
  EXPECT_EQ(select(*db, "PRAGMA foreign_keys"), base::Json::parse(R"([{"foreign_keys":1}])"));
  EXPECT_EQ(select(*db, "PRAGMA journal_mode"), base::Json::parse(R"([{"journal_mode":"wal"}])"));
}

TEST(SqlConnection, BindsDollarParametersByTheirNumber) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  ASSERT_TRUE(db->execute("CREATE TABLE t (a, b, c)"));
  // SQLite gives $2 the first slot here: bound by slot, the values would swap.
  ASSERT_TRUE(db->execute("INSERT INTO t (b, a, c) VALUES ($2, $1, $2 || $1)", base::Json::array({"one", "two"})));
  ASSERT_TRUE(db->execute("INSERT INTO t (a, b, c) VALUES (?, ?, ?3)", base::Json::array({"x", "y", "z"})));
  EXPECT_EQ(select(*db, "SELECT a, b, c FROM t WHERE b = $2 OR a = $1 ORDER BY rowid", base::Json::array({"x", "two"})),
            base::Json::parse(R"([{"a":"one","b":"two","c":"twoone"},{"a":"x","b":"y","c":"z"}])"));
}

TEST(SqlConnection, RefusesParametersWithoutAValue) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  struct Case {
    const char* query;
    base::Json values;
    const char* error;
  };
  for (const auto& c : {
           Case{"SELECT $1, $3", base::Json::array({1, 2}), "no value for parameter $3: 2 values given"},
           Case{"SELECT $1", base::Json::array(), "no value for parameter $1: 0 values given"},
           Case{"SELECT :name", base::Json::array({1}), "unsupported parameter :name: write parameters as $1, $2, ..."},
           Case{"SELECT $one", base::Json::array({1}), "unsupported parameter $one: write parameters as $1, $2, ..."},
       }) {
    auto result = db->select(c.query, c.values);
    ASSERT_FALSE(result) << c.query;
    EXPECT_EQ(result.error(), c.error);
  }
}

TEST(SqlConnection, ValuesKeepTheirTypesBothWays) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  ASSERT_TRUE(db->execute("CREATE TABLE v (x)"));  // no affinity: stored as bound
  base::Json values = base::Json::array({nullptr, 42, -7, 2.5, "text", "", true, false, base::Json{{"k", {1, 2}}},
                                         base::Json::array({1, "a"}), INT64_MAX, 18446744073709551615ull});
  for (const auto& value : values)
    ASSERT_TRUE(db->execute("INSERT INTO v (x) VALUES ($1)", base::Json::array({value})));
  base::Json expected = base::Json::parse(R"([
    {"x":null,"type":"null"}, {"x":42,"type":"integer"}, {"x":-7,"type":"integer"}, {"x":2.5,"type":"real"},
    {"x":"text","type":"text"}, {"x":"","type":"text"}, {"x":1,"type":"integer"}, {"x":0,"type":"integer"},
    {"x":"{\"k\":[1,2]}","type":"text"}, {"x":"[1,\"a\"]","type":"text"},
    {"x":9223372036854775807,"type":"integer"}, {"x":1.8446744073709552e19,"type":"real"}])");
  EXPECT_EQ(select(*db, "SELECT x, typeof(x) AS type FROM v ORDER BY rowid"), expected);
  EXPECT_EQ(select(*db, "SELECT x'00ff10' AS bytes"), base::Json::parse(R"([{"bytes":"AP8Q"}])"));
}

TEST(SqlConnection, CountsTheRowsEachStatementChangedItself) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  ASSERT_TRUE(
      db->execute("CREATE TABLE parent (id TEXT PRIMARY KEY);"
                  "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id TEXT REFERENCES parent(id) ON DELETE CASCADE);"
                  "INSERT INTO parent VALUES ('p1'), ('p2');"
                  "INSERT INTO child (parent_id) VALUES ('p1'), ('p1'), ('p1');"));
  struct Case {
    const char* statement;
    std::int64_t rows;
  };
  for (const auto& c : {
           Case{"DELETE FROM parent WHERE id = 'p1'", 1},  // its three children go by cascade, uncounted
           Case{"UPDATE parent SET id = id WHERE 0", 0},
           Case{"INSERT INTO parent VALUES ('p3'); CREATE TABLE other (a)", 1},
           Case{"SELECT * FROM parent", 0},  // after an INSERT, whose count must not leak in
           Case{"UPDATE parent SET id = id || 'x'", 2},
       }) {
    auto done = db->execute(c.statement);
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(done->rows_affected, c.rows) << c.statement;
  }
  EXPECT_EQ(select(*db, "SELECT count(*) AS n FROM child"), base::Json::parse(R"([{"n":0}])"));
  auto inserted = db->execute("INSERT INTO child (id, parent_id) VALUES (41, NULL), (77, NULL)");
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->last_insert_id, 77);
}

int open_statements(Connection& db) {
  int count = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) ++count;
  return count;
}

TEST(SqlConnection, AStatementRunAgainIsReusedWithItsNewValuesAndTheCurrentSchema) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  ASSERT_TRUE(db->execute("CREATE TABLE t (a, b)"));
  const std::string insert = "INSERT INTO t (a, b) VALUES ($1, $2)";
  ASSERT_TRUE(db->execute(insert, base::Json::array({1, "one"})));
  // A run that fails to bind leaves nothing of its values behind for the next.
  auto short_of_values = db->execute(insert, base::Json::array({2}));
  ASSERT_FALSE(short_of_values);
  EXPECT_EQ(short_of_values.error(), "no value for parameter $2: 1 values given");
  ASSERT_TRUE(db->execute(insert, base::Json::array({3, nullptr})));
  const std::string all = "SELECT * FROM t ORDER BY a";
  EXPECT_EQ(select(*db, all), base::Json::parse(R"([{"a":1,"b":"one"},{"a":3,"b":null}])"));

  // A statement kept after failing part-way through its rows holds no lock:
  // the table it read can go at once, and the same texts then see the table
  // that replaced it.
  const std::string halting = "SELECT a, CASE WHEN a = 3 THEN abs(-9223372036854775807 - 1) END AS x FROM t ORDER BY a";
  auto halted = db->select(halting);
  ASSERT_FALSE(halted);
  EXPECT_NE(halted.error().find("integer overflow"), std::string::npos) << halted.error();
  auto dropped = db->execute("DROP TABLE t");
  ASSERT_TRUE(dropped) << dropped.error();
  ASSERT_TRUE(db->execute("CREATE TABLE t (a, c)"));
  ASSERT_TRUE(db->execute("INSERT INTO t VALUES (5, 'five')"));
  EXPECT_EQ(select(*db, all), base::Json::parse(R"([{"a":5,"c":"five"}])"));
  EXPECT_EQ(select(*db, halting), base::Json::parse(R"([{"a":5,"x":null}])"));
}

TEST(SqlConnection, KeepsABoundedNumberOfStatementsPrepared) {
  testing_support::TempDir dir;
  auto db = open_db(dir / "app.db");
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(db->select("SELECT " + std::to_string(i)));
  EXPECT_LE(open_statements(*db), 64);
  EXPECT_GT(open_statements(*db), 0);
  // A script of several statements is prepared afresh each time, one after
  // the other, since each may depend on what the one before it did.
  auto script = db->execute("CREATE TABLE s (x); INSERT INTO s VALUES (1); INSERT INTO s SELECT x + 1 FROM s");
  ASSERT_TRUE(script) << script.error();
  EXPECT_EQ(select(*db, "SELECT x FROM s ORDER BY x"), base::Json::parse(R"([{"x":1},{"x":2}])"));
}

}  // namespace
