#include "framework/plugins/sql/sql_plugin.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

#include "../support/temp_dir.h"
#include "sql_test_support.h"
#include "test_app.h"

namespace {

using base::Json;
using namespace sql_test;

// The plugin in an application on the in-memory backend, its commands granted to "main".
struct SqlApp {
  testing_support::TempDir dir;
  base::Result<std::unique_ptr<fw::App>> built = base::Error{"not built"};
  fw::MockBackend* backend = nullptr;

  explicit SqlApp(std::vector<Migration> migrations = {kA, kB}, fw::sql::CallLimits limits = fw::sql::kPageCallLimits) {
    auto config = test::test_config();
    for (const char* command :
         {"plugin:sql|load", "plugin:sql|execute", "plugin:sql|batch", "plugin:sql|select", "plugin:sql|close"})
      config.acl.capabilities[0].grants.push_back({command, std::nullopt});
    config.plugins = {{"sql", {{"preload", {"sqlite:app.db"}}}}};
    auto plugin = std::make_unique<fw::sql::SqlPlugin>((dir.path() / "data").string(), limits);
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

// A page's query cannot make an answer without end nor hold the queue: too
// many rows or bytes are refused before they are built, a blob travels as
// base64, and a statement stops once its time is up, leaving the connection
// (and a batch's transaction) as they were.
TEST(SqlPlugin, APagesCallIsBoundedInSizeAndTime) {
  SqlApp t({kA, kB}, {std::chrono::milliseconds(300), 1000, 1024 * 1024, 8 * 1024 * 1024});
  ASSERT_TRUE(t.built) << t.built.error();
  const std::string endless = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) ";
  struct Case {
    std::string query;
    std::string answer;  // "!" and the error, or the answer's JSON
  };
  for (const auto& c : {
           Case{"SELECT x'00ff10' AS b, zeroblob(0) AS e", R"([{"b":"AP8Q","e":""}])"},
           Case{"SELECT zeroblob(900000) AS b",
                "!query answer too large: more than 1 MB; ask for fewer rows or columns"},
           // No value grows past what an answer may hold, however small the answer.
           Case{"SELECT zeroblob(20000000) AS b", "!query stopped: it makes a value larger than 1 MB"},
           Case{"SELECT length(zeroblob(999999999) || x'00') AS n",
                "!query stopped: it makes a value larger than 1 MB"},
           // printf gives up at the limit: no text at all.
           Case{"SELECT length(printf('%.*c', 2000000, 'x')) AS n", R"([{"n":null}])"},
           Case{endless +
                    "SELECT length(group_concat(printf('%.*c', 100000, 'x'))) AS n FROM (SELECT x FROM n LIMIT 20)",
                "!query stopped: it makes a value larger than 1 MB"},
           // Nor do many values held at once pass what the connection may take.
           Case{"SELECT " +
                    [] {
                      std::string columns;
                      for (int i = 0; i < 40; ++i)
                        columns +=
                            (i ? ", " : "") + std::string("printf('%.*c', 1000000, 'x') AS c") + std::to_string(i);
                      return columns;
                    }(),
                "!query stopped: it needs more than 8 MB of memory"},
           Case{endless + "SELECT x FROM n LIMIT 3000000",
                "!query answer too large: more than 1000 rows; ask for fewer rows or columns"},
           Case{endless + "SELECT x FROM n LIMIT 1000", ""},
           Case{endless + "SELECT count(*) AS c FROM n", "!query stopped: it ran longer than 300 ms"},
       }) {
    auto answer = t.call("select", {{"db", "sqlite:app.db"}, {"query", c.query}, {"values", Json::array()}});
    if (c.answer.empty()) {
      ASSERT_TRUE(answer) << answer.error();
      EXPECT_EQ(answer->size(), 1000u);
    } else if (c.answer[0] == '!') {
      ASSERT_FALSE(answer) << c.query;
      EXPECT_EQ(answer.error(), c.answer.substr(1)) << c.query;
    } else {
      ASSERT_TRUE(answer) << answer.error();
      EXPECT_EQ(answer->dump(), c.answer) << c.query;
    }
  }
  auto batch = t.call("batch", {{"db", "sqlite:app.db"},
                                {"statements",
                                 {{{"query", "INSERT INTO a (x) VALUES (1)"}, {"values", Json::array()}},
                                  {{"query", endless + "SELECT count(*) FROM n"}, {"values", Json::array()}}}}});
  ASSERT_FALSE(batch);
  EXPECT_EQ(batch.error(), "query stopped: it ran longer than 300 ms");
  auto rows =
      t.call("select", {{"db", "sqlite:app.db"}, {"query", "SELECT count(*) AS c FROM a"}, {"values", Json::array()}});
  ASSERT_TRUE(rows) << rows.error();
  EXPECT_EQ(rows->dump(), R"([{"c":0}])");
}

// A function that holds its statement until the test lets it go: a query
// that takes as long as a step nothing interrupts can.
struct Hold {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false, released = false;
};
Hold* the_hold = nullptr;

void held(sqlite3_context* context, int, sqlite3_value**) {
  std::unique_lock lock(the_hold->mutex);
  the_hold->entered = true;
  the_hold->changed.notify_all();
  the_hold->changed.wait(lock, [] { return the_hold->released; });
  sqlite3_result_int(context, 1);
}

int add_held(sqlite3* db, char**, const sqlite3_api_routines*) {
  return sqlite3_create_function(db, "held", 0, SQLITE_UTF8, nullptr, held, nullptr, nullptr);
}

// A generous bound that only a call that never answers reaches.
constexpr auto kNeverAnswered = std::chrono::minutes(2);

TEST(SqlPlugin, AQueryThatTakesLongHoldsNeitherTheWritesNorOtherSelects) {
  Hold hold;
  the_hold = &hold;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(add_held));
  struct Unregister {
    ~Unregister() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(add_held)); }
  } unregister;
  SqlApp t;
  ASSERT_TRUE(t.built) << t.built.error();
  // However the test ends, the held query ends before the app closes.
  struct Release {
    Hold& hold;
    ~Release() {
      std::lock_guard lock(hold.mutex);
      hold.released = true;
      hold.changed.notify_all();
    }
  } release{hold};
  auto send = [&](const std::string& command, const Json& args) {
    auto answer = std::make_shared<std::promise<base::Result<Json>>>();
    t.built.value()->handle_message("main", "app://localhost/index.html", fw::MockBackend::kToken,
                                    t.backend->message("plugin:sql|" + command, args),
                                    [answer](base::Result<Json> reply) { answer->set_value(std::move(reply)); });
    return answer->get_future();
  };
  auto slow = send("select", {{"db", "sqlite:app.db"}, {"query", "SELECT held() AS h"}});
  {
    std::unique_lock lock(hold.mutex);
    hold.changed.wait(lock, [&] { return hold.entered; });
  }
  auto write = send("execute", {{"db", "sqlite:app.db"}, {"query", "INSERT INTO a (x) VALUES (7)"}});
  ASSERT_EQ(write.wait_for(kNeverAnswered), std::future_status::ready) << "the write waited for the query";
  EXPECT_TRUE(write.get());
  auto quick = send("select", {{"db", "sqlite:app.db"}, {"query", "SELECT x FROM a"}});
  ASSERT_EQ(quick.wait_for(kNeverAnswered), std::future_status::ready) << "the select waited for the query";
  EXPECT_EQ(quick.get().value().dump(), R"([{"x":7}])") << "a select sees the write sent before it";
  EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  {
    std::lock_guard lock(hold.mutex);
    hold.released = true;
  }
  hold.changed.notify_all();
  EXPECT_EQ(slow.get().value().dump(), R"([{"h":1}])");
  the_hold = nullptr;
}

// Selects read through connections of their own, which follow the writer's loads and closes.
TEST(SqlPlugin, SelectsFollowLoadsAndCloses) {
  SqlApp t;
  ASSERT_TRUE(t.built) << t.built.error();
  const Json args = {{"db", "sqlite:app.db"}, {"query", "SELECT count(*) AS n FROM a"}};
  EXPECT_EQ(t.call("select", args).value().dump(), R"([{"n":0}])");
  ASSERT_TRUE(t.call("close", {{"db", "sqlite:app.db"}}));
  auto refused = t.call("select", args);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "database sqlite:app.db not loaded");
  ASSERT_TRUE(t.call("load", {{"db", "sqlite:app.db"}}));
  ASSERT_TRUE(t.call("execute", {{"db", "sqlite:app.db"}, {"query", "INSERT INTO a (x) VALUES (1)"}}));
  EXPECT_EQ(t.call("select", args).value().dump(), R"([{"n":1}])");
  // A select cannot write through its connection.
  auto written = t.call("select", {{"db", "sqlite:app.db"}, {"query", "INSERT INTO a (x) VALUES (2) RETURNING x"}});
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("readonly"), std::string::npos) << written.error();
}

}  // namespace
