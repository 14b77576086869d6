#include "framework/plugins/sql/sql_plugin.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>

#include "../support/temp_dir.h"
#include "framework/plugins/sql/connection.h"
#include "framework/plugins/sql/migrations.h"
#include "test_app.h"

namespace {

using base::Json;
using fw::sql::Connection;
using fw::sql::Migration;

std::unique_ptr<Connection> open_db(const std::string& path) {
  auto opened = Connection::open(path);
  if (!opened) throw std::runtime_error(opened.error());
  return std::move(opened.value());
}

base::Json select(Connection& db, const std::string& query, const base::Json& values = base::Json::array()) {
  auto rows = db.select(query, values);
  if (!rows) throw std::runtime_error(rows.error());
  return rows.value();
}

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
  EXPECT_EQ(select(*db, "SELECT x'00ff10' AS bytes"), base::Json::parse(R"([{"bytes":[0,255,16]}])"));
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

// Steps of a small schema, in the shape an application registers them.
const Migration kA{1, "create_a", "CREATE TABLE a (x);"};
const Migration kB{2, "create_b", "CREATE TABLE b (y); CREATE INDEX b_y ON b(y);"};
const Migration kC{3, "add_z", "ALTER TABLE a ADD COLUMN z INTEGER NOT NULL DEFAULT 0;"};
const Migration kD{4, "create_d", "CREATE TABLE d (w);"};

std::vector<std::int64_t> applied(Connection& db, std::vector<Migration> steps) {
  auto ran = fw::sql::apply_migrations(db, std::move(steps));
  if (!ran) throw std::runtime_error(ran.error());
  return ran.value();
}

bool has_table(Connection& db, const std::string& name) {
  return !select(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = $1", base::Json::array({name}))
              .empty();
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

// The plugin in an application on the in-memory backend, its commands granted to "main".
struct SqlApp {
  testing_support::TempDir dir;
  base::Result<std::unique_ptr<fw::App>> built = base::Error{"not built"};
  fw::MockBackend* backend = nullptr;

  explicit SqlApp(std::vector<Migration> migrations = {kA, kB}) {
    auto config = test::test_config();
    for (const char* command :
         {"plugin:sql|load", "plugin:sql|execute", "plugin:sql|batch", "plugin:sql|select", "plugin:sql|close"})
      config.acl.capabilities[0].grants.push_back({command, std::nullopt});
    config.plugins = {{"sql", {{"preload", {"sqlite:app.db"}}}}};
    auto plugin = std::make_unique<fw::sql::SqlPlugin>((dir.path() / "data").string());
    plugin->add_migrations("sqlite:app.db", std::move(migrations));
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::AppBuilder builder;
    builder.plugin(std::move(plugin));
    built = builder.build(std::move(config), std::move(mock));
  }
  base::Result<base::Json> call(const std::string& command, const base::Json& args) {
    return backend->send("main", backend->message("plugin:sql|" + command, args));
  }
};

TEST(SqlPlugin, PreloadCreatesTheFileAndAppliesItsStepsWhileTheAppIsBuilt) {
  SqlApp t;
  ASSERT_TRUE(t.built) << t.built.error();
  auto db = open_db(t.dir / "data/app.db");
  EXPECT_TRUE(has_table(*db, "a") && has_table(*db, "b"));
  EXPECT_EQ(t.call("load", {{"db", "sqlite:app.db"}}).value(), "sqlite:app.db");
}

TEST(SqlPlugin, AFailedStepFailsTheBuildNamingTheVersion) {
  Migration broken_b = kB;
  broken_b.sql = "CREATE TABLE b (y); INSERT INTO missing VALUES (1);";
  SqlApp t({kA, broken_b});
  ASSERT_FALSE(t.built);
  EXPECT_EQ(t.built.error(),
            "plugin sql: Failed to load database sqlite:app.db: migration 2 (create_b) failed: error returned from "
            "database: (code: 1) no such table: missing");
}

TEST(SqlPlugin, AnswersStatementsFromThePage) {
  SqlApp t(std::vector<Migration>{});  // no steps: the last insert id starts at 0
  ASSERT_TRUE(t.built) << t.built.error();
  struct Step {
    const char* command;
    const char* args;
    const char* expected;  // a JSON value, or "!" followed by the exact error text
  };
  const Step steps[] = {
      {"load", R"js({"db":"sqlite:app.db"})js", R"js("sqlite:app.db")js"},
      {"execute",
       R"js({"db":"sqlite:app.db","query":"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, score REAL)"})js",
       "[0,0]"},
      {"execute",
       R"js({"db":"sqlite:app.db","query":"INSERT INTO notes (body, score) VALUES ($2, $1)","values":[1.5,"first"]})js",
       "[1,1]"},
      {"execute", R"js({"db":"sqlite:app.db","query":"INSERT INTO notes (body) VALUES ($1)","values":[null]})js",
       "[1,2]"},
      {"select", R"js({"db":"sqlite:app.db","query":"SELECT id, body, score FROM notes ORDER BY id"})js",
       R"js([{"id":1,"body":"first","score":1.5},{"id":2,"body":null,"score":null}])js"},
      {"select", R"js({"db":"sqlite:app.db","query":"SELEC * FROM notes"})js",
       R"js(!error returned from database: (code: 1) near "SELEC": syntax error)js"},
      {"execute", R"js({"db":"sqlite:app.db","query":"INSERT INTO notes (id) VALUES (1)"})js",
       "!error returned from database: (code: 1555) UNIQUE constraint failed: notes.id"},
      {"select", R"js({"db":"sqlite:app.db","query":"SELECT count(*) AS n FROM notes","values":[]})js",
       R"js([{"n":2}])js"},
      {"execute", R"js({"db":"sqlite:app.db","query":"SELECT 1","values":"x"})js",
       "!invalid args `values` for command `plugin:sql|execute`: invalid type: string \"x\", expected a sequence"},
      {"execute", R"js({"db":"sqlite:app.db"})js", "!command plugin:sql|execute missing required key query"},
      {"select", R"js({"db":"sqlite:other.db","query":"SELECT 1"})js", "!database sqlite:other.db not loaded"},
      {"load", R"js({"db":"sqlite:../escape.db"})js", "!invalid connection url: sqlite:../escape.db"},
      {"load", R"js({"db":"sqlite:/tmp/escape.db"})js", "!invalid connection url: sqlite:/tmp/escape.db"},
      {"load", R"js({"db":"postgres://localhost/app"})js", "!invalid connection url: postgres://localhost/app"},
      {"close", R"js({"db":"sqlite:app.db"})js", "true"},
      {"select", R"js({"db":"sqlite:app.db","query":"SELECT 1"})js", "!database sqlite:app.db not loaded"},
      {"close", R"js({"db":"sqlite:app.db"})js", "!database sqlite:app.db not loaded"},
      {"load", R"js({"db":"sqlite:app.db"})js", R"js("sqlite:app.db")js"},
      {"select", R"js({"db":"sqlite:app.db","query":"SELECT count(*) AS n FROM notes"})js", R"js([{"n":2}])js"},
      {"load", R"js({"db":"sqlite:second.db"})js", R"js("sqlite:second.db")js"},
      {"close", "{}", "true"},
      {"select", R"js({"db":"sqlite:second.db","query":"SELECT 1"})js", "!database sqlite:second.db not loaded"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.command) + " " + step.args);
    auto reply = t.call(step.command, base::Json::parse(step.args));
    std::string expected = step.expected;
    if (expected[0] == '!') {
      ASSERT_FALSE(reply) << base::dump_json(reply.value());
      EXPECT_EQ(reply.error(), expected.substr(1));
    } else {
      ASSERT_TRUE(reply) << reply.error();
      EXPECT_EQ(reply.value(), base::Json::parse(expected));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(t.dir / "escape.db"));
}

// A page's statements reach no file but the connection's own: not another
// SQLite file of the user's (ATTACH), nor a new file anywhere (VACUUM INTO),
// nor native code (load_extension).
TEST(SqlPlugin, StatementsCannotReachOtherFiles) {
  SqlApp t;
  ASSERT_TRUE(t.built) << t.built.error();
  {
    auto secret = open_db(t.dir / "secret.db");
    ASSERT_TRUE(secret->execute("CREATE TABLE tokens (value TEXT); INSERT INTO tokens VALUES ('s3cret')"));
  }
  std::string secret_path = t.dir / "secret.db";
  std::string copy_path = t.dir / "copy.db";
  const char* denied = "error returned from database: (code: 23) not authorized";
  struct Case {
    std::string query;
    std::string error;
  };
  for (const auto& c : {
           Case{"ATTACH DATABASE '" + secret_path + "' AS s", denied},
           Case{"ATTACH DATABASE '' AS scratch", denied},
           Case{"DETACH DATABASE temp", denied},
           Case{"VACUUM INTO '" + copy_path + "'", "error returned from database: (code: 23) authorization denied"},
           Case{"SELECT load_extension('/tmp/none.so')",
                "error returned from database: (code: 1) not authorized to use function: load_extension"},
       }) {
    auto reply = t.call("execute", {{"db", "sqlite:app.db"}, {"query", c.query}});
    ASSERT_FALSE(reply) << c.query;
    EXPECT_EQ(reply.error(), c.error) << c.query;
  }
  EXPECT_FALSE(std::filesystem::exists(copy_path));
  EXPECT_FALSE(t.call("select", {{"db", "sqlite:app.db"}, {"query", "SELECT value FROM s.tokens"}}));
  // The app's own kinds of statement still run.
  for (const char* query :
       {"INSERT INTO a (x) VALUES (1)", "PRAGMA foreign_keys = ON", "BEGIN; UPDATE a SET x = 2; COMMIT",
        "CREATE TEMP TABLE scratch (y)", "SELECT lower('A'), json_extract('{\"k\":1}', '$.k')"}) {
    auto reply = t.call("execute", {{"db", "sqlite:app.db"}, {"query", query}});
    EXPECT_TRUE(reply) << query << ": " << reply.error();
  }
}

// A page's statements cannot reach the library's native memory: fts3_tokenizer
// hands out a pointer into libsqlite3 and takes one back, and pragmas beyond
// the two the app sets would let a page rewrite the schema's text or switch
// off the journal.
TEST(SqlPlugin, StatementsCannotReachNativeMemoryOrTheSchemaText) {
  SqlApp t;
  ASSERT_TRUE(t.built) << t.built.error();
  const std::string no_function = "error returned from database: (code: 1) not authorized to use function: ";
  const std::string denied = "error returned from database: (code: 23) not authorized";
  struct Case {
    std::string query;
    base::Json values;
    std::string error;
  };
  for (const auto& c : {
           Case{"SELECT fts3_tokenizer('simple')", base::Json::array(), no_function + "fts3_tokenizer"},
           Case{"SELECT fts3_tokenizer('evil', x'4141414141414141')", base::Json::array(),
                no_function + "fts3_tokenizer"},
           Case{"SELECT FTS3_TOKENIZER($1, $2)", base::Json::array({"evil", "AAAAAAAA"}),
                no_function + "FTS3_TOKENIZER"},
           Case{"PRAGMA writable_schema = ON", base::Json::array(), denied},
           Case{"PRAGMA journal_mode = OFF; PRAGMA trusted_schema = 1", base::Json::array(), denied},
           Case{"PRAGMA main.cell_size_check", base::Json::array(), denied},
           Case{"SELECT * FROM pragma_compile_options", base::Json::array(), denied},
       }) {
    auto reply = t.call("select", {{"db", "sqlite:app.db"}, {"query", c.query}, {"values", c.values}});
    ASSERT_FALSE(reply) << c.query << ": " << base::dump_json(reply.value());
    EXPECT_EQ(reply.error(), c.error) << c.query;
  }
  // Defensive mode, on every connection the app opens: no writable schema text,
  // no writes into the shadow tables of virtual tables.
  auto db = open_db(t.dir / "defensive.db");
  int defensive = -1;
  sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
  EXPECT_EQ(defensive, 1);
  // The pragmas the app's own statements use still answer.
  for (const char* query :
       {"PRAGMA foreign_keys", "PRAGMA journal_mode", "PRAGMA foreign_keys = ON", "PRAGMA main.journal_mode = WAL"}) {
    auto reply = t.call("select", {{"db", "sqlite:app.db"}, {"query", query}});
    EXPECT_TRUE(reply) << query << ": " << reply.error();
  }
}

// A batch is one transaction: every statement lands, or none does, and the
// page's own statements cannot end it early or reach past the usual checks.
TEST(SqlPlugin, ABatchRunsAllItsStatementsOrNone) {
  SqlApp t(std::vector<Migration>{});
  ASSERT_TRUE(t.built) << t.built.error();
  auto insert = [](const char* id) {
    return Json{{"query", "INSERT INTO rows (id) VALUES ($1)"}, {"values", Json::array({id})}};
  };
  ASSERT_TRUE(t.call("execute", {{"db", "sqlite:app.db"}, {"query", "CREATE TABLE rows (id TEXT PRIMARY KEY)"}}));
  // Prepared and kept outside a batch: it must be checked again inside one.
  ASSERT_TRUE(t.call("execute", {{"db", "sqlite:app.db"}, {"query", "SAVEPOINT kept"}}));
  ASSERT_TRUE(t.call("execute", {{"db", "sqlite:app.db"}, {"query", "RELEASE kept"}}));

  auto done = t.call(
      "batch",
      {{"db", "sqlite:app.db"},
       {"statements", Json::array({insert("a"), insert("b"), Json{{"query", "UPDATE rows SET id = id || '!'"}}})}});
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(done.value(), Json::parse("[[1,1],[1,2],[2,2]]"));
  // Committed when it answers: another connection to the file sees it.
  EXPECT_EQ(select(*open_db(t.dir / "data/app.db"), "SELECT id FROM rows ORDER BY id"),
            Json::parse(R"([{"id":"a!"},{"id":"b!"}])"));

  const char* denied = "error returned from database: (code: 23) not authorized";
  struct Case {
    Json statement;
    std::string error;
  };
  for (const auto& c : {
           Case{insert("a!"), "error returned from database: (code: 1555) UNIQUE constraint failed: rows.id"},
           Case{Json{{"query", "COMMIT"}}, denied},
           Case{Json{{"query", "ROLLBACK"}}, denied},
           Case{Json{{"query", "BEGIN"}}, denied},
           Case{Json{{"query", "SAVEPOINT kept"}}, denied},
           Case{Json{{"query", "INSERT INTO rows VALUES ('d'); COMMIT"}}, denied},
           Case{Json{{"query", "ATTACH DATABASE '' AS scratch"}}, denied},
           Case{Json{{"query", "SELECT load_extension('/tmp/none.so')"}},
                "error returned from database: (code: 1) not authorized to use function: load_extension"},
       }) {
    auto reply = t.call("batch", {{"db", "sqlite:app.db"}, {"statements", Json::array({insert("c"), c.statement})}});
    ASSERT_FALSE(reply) << c.statement;
    EXPECT_EQ(reply.error(), c.error) << c.statement;
    EXPECT_EQ(t.call("select", {{"db", "sqlite:app.db"}, {"query", "SELECT count(*) AS n FROM rows"}}).value(),
              Json::parse(R"([{"n":2}])"))
        << c.statement;
  }
  // Outside a batch the page's own transactions still run.
  auto own = t.call("execute", {{"db", "sqlite:app.db"}, {"query", "BEGIN; INSERT INTO rows VALUES ('e'); COMMIT"}});
  EXPECT_TRUE(own) << own.error();

  for (const auto& [args, error] : std::vector<std::pair<Json, std::string>>{
           {{{"db", "sqlite:app.db"}}, "command plugin:sql|batch missing required key statements"},
           {{{"db", "sqlite:app.db"}, {"statements", "x"}},
            "invalid args `statements` for command `plugin:sql|batch`: invalid type: string \"x\", expected a "
            "sequence"},
           {{{"db", "sqlite:app.db"}, {"statements", Json::array({Json{{"values", Json::array()}}})}},
            "invalid args `statements` for command `plugin:sql|batch`: each statement must be an object with a text "
            "`query`"},
           {{{"db", "sqlite:app.db"}, {"statements", Json::array({Json{{"query", "SELECT 1"}, {"values", 1}}})}},
            "invalid args `statements` for command `plugin:sql|batch`: invalid type: integer `1`, expected a "
            "sequence"},
           {{{"db", "sqlite:other.db"}, {"statements", Json::array()}}, "database sqlite:other.db not loaded"},
       }) {
    auto reply = t.call("batch", args);
    ASSERT_FALSE(reply) << args;
    EXPECT_EQ(reply.error(), error);
  }
}

TEST(SqlPlugin, RunsStatementsInTheOrderTheyArrive) {
  SqlApp t;
  ASSERT_TRUE(t.built) << t.built.error();
  ASSERT_TRUE(t.call("execute", {{"db", "sqlite:app.db"}, {"query", "CREATE TABLE seq (n INTEGER)"}}));
  constexpr int kCalls = 200;
  std::atomic<int> failures{0};
  for (int n = 0; n < kCalls; ++n) {
    // Sent without waiting for answers, as a page's unawaited calls are.
    t.built.value()->handle_message(
        "main", "app://localhost/index.html", fw::MockBackend::kToken,
        t.backend->message("plugin:sql|execute",
                           {{"db", "sqlite:app.db"}, {"query", "INSERT INTO seq VALUES ($1)"}, {"values", {n}}}),
        [&failures](base::Result<base::Json> reply) {
          if (!reply) ++failures;
        });
  }
  auto rows = t.call("select", {{"db", "sqlite:app.db"}, {"query", "SELECT n FROM seq ORDER BY rowid"}});
  ASSERT_TRUE(rows) << rows.error();
  ASSERT_EQ(rows->size(), static_cast<std::size_t>(kCalls));
  for (int n = 0; n < kCalls; ++n) EXPECT_EQ((*rows)[n]["n"], n);
  EXPECT_EQ(failures, 0);
}

}  // namespace
