// The local database as the app builds it: the file at the database path,
// the nine steps, the schema they leave behind, and what stops a start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "../support/temp_dir.h"
#include "framework/app/app.h"
#include "framework/mock/mock_backend.h"
#include "framework/plugins/sql/connection.h"
#include "host/database/migrations.h"
#include "host/database/sql_plugin.h"
#include "host/lib/app_paths.h"
#include "host/manifest/app_config.h"

namespace {

using base::Json;

// Every schema step the app applies.
constexpr int kSteps = 11;

// Builds the app's configuration and SQL plugin on the in-memory backend,
// with the application data folder in a temporary home.
class Database : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
  }
  void TearDown() override {
    app_.reset();
    if (saved_)
      setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

  // Starts the app (ending the one before) with the first `steps` migrations.
  base::Result<void> start(std::size_t steps = kSteps) {
    app_.reset();
    auto migrations = host::database_migrations();
    migrations.erase(migrations.begin() + static_cast<std::ptrdiff_t>(steps), migrations.end());
    auto mock = std::make_unique<fw::MockBackend>();
    backend_ = mock.get();
    fw::AppBuilder builder;
    builder.plugin(host::make_sql_plugin(std::move(migrations)));
    auto built = builder.build(host::build_app_config(), std::move(mock));
    if (!built) return base::Error{built.error()};
    app_ = std::move(built.value());
    return {};
  }

  void stop() { app_.reset(); }

  // A connection of the test's own to the app's file.
  fw::sql::Connection& db() {
    if (!db_) {
      auto opened = fw::sql::Connection::open(host::get_db_path().value());
      if (!opened) throw std::runtime_error(opened.error());
      db_ = std::move(opened.value());
    }
    return *db_;
  }
  base::Json select(const std::string& query, const base::Json& values = base::Json::array()) {
    auto rows = db().select(query, values);
    if (!rows) throw std::runtime_error(rows.error());
    return rows.value();
  }
  void execute(const std::string& statement, const base::Json& values = base::Json::array()) {
    auto done = db().execute(statement, values);
    if (!done) throw std::runtime_error(done.error());
  }

  // Calls a plugin command from the page of a window.
  base::Result<base::Json> call(const std::string& window, const std::string& command, const base::Json& args) {
    return backend_->send(window, backend_->message(command, args));
  }

  testing_support::TempDir home_;
  std::optional<std::string> saved_;
  std::unique_ptr<fw::App> app_;
  fw::MockBackend* backend_ = nullptr;
  std::unique_ptr<fw::sql::Connection> db_;
};

base::Json versions_1_to(int last) {
  static const char* names[] = {"create_recordings_table",
                                "create_recording_details_table",
                                "create_ask_tolvek_sessions_table",
                                "create_ask_tolvek_messages_table",
                                "add_has_summarization_flag_to_recordings",
                                "create_meetings_table",
                                "create_local_recordings_table",
                                "create_upload_queue_table",
                                "create_unsynced_summary_edits_table",
                                "create_recording_hand_offs_table",
                                "create_uncommitted_audio_files_table"};
  base::Json rows = base::Json::array();
  for (int v = 1; v <= last; ++v) rows.push_back({{"version", v}, {"description", names[v - 1]}, {"success", 1}});
  return rows;
}

constexpr const char* kApplied = "SELECT version, description, success FROM _sql_migrations ORDER BY version";

TEST_F(Database, AFirstStartCreatesTheFileAtTheDatabasePathWithEveryStep) {
  auto path = host::get_db_path().value();
  EXPECT_EQ(path, (home_ / "data/com.stavrel.tolvek-desktop-app/tolvek.db"));
  ASSERT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(start());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(select(kApplied), versions_1_to(kSteps));
  // The user's recordings and chats: for the user's eyes only.
  auto folder = std::filesystem::status(std::filesystem::path(path).parent_path()).permissions();
  EXPECT_EQ(folder & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

// The write-ahead log is folded back into the file when the app ends.
TEST_F(Database, EndingTheAppLeavesNoWriteAheadLog) {
  ASSERT_TRUE(start());
  auto path = host::get_db_path().value();
  ASSERT_TRUE(
      call("main", "plugin:sql|execute",
           {{"db", "sqlite:tolvek.db"}, {"query", "INSERT INTO recordings (id, title) VALUES ('r1', 'Standup')"}}));
  EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
  stop();
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

TEST_F(Database, ASecondStartAppliesNothingAndKeepsTheRows) {
  ASSERT_TRUE(start());
  execute("INSERT INTO recordings (id, title) VALUES ('r1', 'Standup')");
  auto before = select("SELECT * FROM _sql_migrations ORDER BY version");
  stop();
  ASSERT_TRUE(start());
  EXPECT_EQ(select("SELECT * FROM _sql_migrations ORDER BY version"), before);
  EXPECT_EQ(select("SELECT id, title FROM recordings"), base::Json::parse(R"([{"id":"r1","title":"Standup"}])"));
}

TEST_F(Database, ADatabaseAtVersionFourUpgradesWithItsRowsKept) {
  ASSERT_TRUE(start(4));
  execute("INSERT INTO recordings (id, title) VALUES ('r1', 'One'), ('r2', 'Two')");
  EXPECT_EQ(select(kApplied), versions_1_to(4));
  stop();
  ASSERT_TRUE(start());
  EXPECT_EQ(select(kApplied), versions_1_to(kSteps));
  EXPECT_EQ(select("SELECT id, has_summarization FROM recordings ORDER BY id"),
            base::Json::parse(R"([{"id":"r1","has_summarization":0},{"id":"r2","has_summarization":0}])"));
}

TEST_F(Database, AChangedOrFailingStepStopsTheStartNamingItsVersion) {
  struct Case {
    std::size_t steps_before;
    const char* tamper;
    const char* error;
  };
  for (const auto& c : {
           Case{kSteps, "UPDATE _sql_migrations SET checksum = 'edited' WHERE version = 3",
                "migration 3 (create_ask_tolvek_sessions_table) was applied with a different script"},
           Case{
               4, "ALTER TABLE recordings ADD COLUMN has_summarization INTEGER",
               "migration 5 (add_has_summarization_flag_to_recordings) failed: error returned from database: (code: 1) "
               "duplicate column name: has_summarization"},
       }) {
    SCOPED_TRACE(c.tamper);
    db_.reset();
    std::filesystem::remove_all(home_ / "data");
    ASSERT_TRUE(start(c.steps_before));
    execute(c.tamper);
    stop();
    auto started = start();
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), std::string("plugin sql: Failed to load database sqlite:tolvek.db: ") + c.error);
    // The failing step left nothing behind; the ones before it stay.
    EXPECT_EQ(select(kApplied), versions_1_to(static_cast<int>(c.steps_before)));
  }
}

// Each table's columns as "name TYPE [NOT NULL] [DEFAULT value] [PRIMARY KEY]", in declaration order.
base::Json describe_columns(const base::Json& table_info) {
  base::Json columns = base::Json::array();
  for (const auto& column : table_info) {
    std::string text = column["name"].get<std::string>() + " " + column["type"].get<std::string>();
    if (column["notnull"] == 1) text += " NOT NULL";
    if (!column["dflt_value"].is_null()) text += " DEFAULT " + column["dflt_value"].get<std::string>();
    if (column["pk"] == 1) text += " PRIMARY KEY";
    columns.push_back(text);
  }
  return columns;
}

TEST_F(Database, TheSchemaHasItsTenTablesAndFourteenIndexes) {
  ASSERT_TRUE(start());
  const std::string now = "DEFAULT strftime('%s','now')";
  std::map<std::string, std::vector<std::string>> expected = {
      {"recordings",
       {"id TEXT PRIMARY KEY", "title TEXT", "description TEXT", "recording_at TEXT", "created_at TEXT",
        "duration INTEGER", "folder_data TEXT", "gradient_data TEXT", "summarization_data TEXT",
        "updated_at INTEGER NOT NULL " + now, "has_summarization INTEGER NOT NULL DEFAULT 0"}},
      {"recording_details",
       {"recording_id TEXT PRIMARY KEY", "data_json TEXT NOT NULL", "updated_at INTEGER NOT NULL " + now}},
      {"ask_tolvek_sessions",
       {"id TEXT PRIMARY KEY", "title TEXT", "created_at TEXT NOT NULL", "updated_at TEXT NOT NULL",
        "last_message_at TEXT", "last_message_preview TEXT", "last_message_role TEXT", "message_count INTEGER",
        "local_updated_at INTEGER NOT NULL " + now}},
      {"ask_tolvek_messages",
       {"id TEXT PRIMARY KEY", "session_id TEXT NOT NULL", "role TEXT NOT NULL", "content TEXT NOT NULL",
        "created_at TEXT", "updated_at TEXT", "error TEXT", "source_recordings_json TEXT", "source_tags_json TEXT",
        "source_speakers_json TEXT", "local_updated_at INTEGER NOT NULL " + now}},
      {"meetings",
       {"id TEXT PRIMARY KEY", "summary TEXT", "description TEXT", "location TEXT", "start_time TEXT", "end_time TEXT",
        "meeting_link TEXT", "calendar_id TEXT", "event_id TEXT", "provider TEXT", "is_call_event INTEGER",
        "attendee_count INTEGER", "metadata_json TEXT", "classification_json TEXT", "recording_json TEXT",
        "created_at TEXT", "updated_at TEXT", "local_updated_at INTEGER NOT NULL " + now}},
      {"local_recordings",
       {"id TEXT PRIMARY KEY", "title TEXT", "created_at TEXT NOT NULL", "recording_at TEXT", "duration INTEGER",
        "size INTEGER", "gradient_data TEXT", "local_audio_path TEXT NOT NULL", "mime_type TEXT",
        "upload_status TEXT NOT NULL DEFAULT 'queued'", "upload_progress INTEGER DEFAULT 0", "last_error TEXT",
        "retry_count INTEGER DEFAULT 0", "last_attempt INTEGER", "user_id TEXT"}},
      {"upload_queue",
       {"id TEXT PRIMARY KEY", "type TEXT NOT NULL", "recording_id TEXT NOT NULL",
        "status TEXT NOT NULL DEFAULT 'pending'", "priority INTEGER DEFAULT 0", "retry_count INTEGER DEFAULT 0",
        "next_attempt_at INTEGER", "last_error TEXT", "payload_json TEXT NOT NULL",
        "created_at INTEGER NOT NULL " + now, "updated_at INTEGER NOT NULL " + now}},
      {"unsynced_summary_edits",
       {"summarization_id TEXT NOT NULL PRIMARY KEY", "user_id TEXT NOT NULL", "recording_id TEXT NOT NULL",
        "markdown TEXT NOT NULL", "updated_at INTEGER NOT NULL " + now}},
      {"recording_hand_offs",
       {"session_id TEXT PRIMARY KEY", "recording_id TEXT NOT NULL", "handed_off_at INTEGER NOT NULL " + now}},
      {"uncommitted_audio_files", {"path TEXT PRIMARY KEY", "placed_at INTEGER NOT NULL " + now}},
  };
  auto tables = select(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name != '_sql_migrations' "
      "ORDER BY name");
  ASSERT_EQ(tables.size(), expected.size()) << tables.dump();
  for (const auto& [table, columns] : expected) {
    SCOPED_TRACE(table);
    EXPECT_EQ(describe_columns(select("SELECT * FROM pragma_table_info($1)", base::Json::array({table}))),
              base::Json(columns));
  }

  // The only foreign key: a message belongs to its session.
  EXPECT_EQ(select("SELECT m.name AS child, f.\"from\", f.\"table\", f.\"to\", f.on_delete FROM sqlite_master m, "
                   "pragma_foreign_key_list(m.name) f WHERE m.type = 'table'"),
            base::Json::parse(R"([{"child":"ask_tolvek_messages","from":"session_id","table":"ask_tolvek_sessions",
                             "to":"id","on_delete":"CASCADE"}])"));

  base::Json indexes = base::Json::array();
  for (const auto& row : select("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                "ORDER BY tbl_name, name")) {
    std::string text = row["name"].get<std::string>() + " ON " + row["tbl_name"].get<std::string>() + "(";
    auto columns = select("SELECT name FROM pragma_index_info($1) ORDER BY seqno", base::Json::array({row["name"]}));
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? ", " : "") + columns[i]["name"].get<std::string>();
    indexes.push_back(text + ")");
  }
  EXPECT_EQ(indexes, base::Json::parse(R"js([
    "ask_tolvek_messages_created_idx ON ask_tolvek_messages(created_at)",
    "ask_tolvek_messages_session_idx ON ask_tolvek_messages(session_id)",
    "ask_tolvek_sessions_last_message_idx ON ask_tolvek_sessions(last_message_at)",
    "ask_tolvek_sessions_updated_idx ON ask_tolvek_sessions(updated_at)",
    "local_recordings_created_at_idx ON local_recordings(created_at)",
    "local_recordings_upload_status_idx ON local_recordings(upload_status)",
    "meetings_start_time_idx ON meetings(start_time)",
    "meetings_updated_at_idx ON meetings(updated_at)",
    "recording_details_updated_at_idx ON recording_details(updated_at)",
    "recordings_created_at_idx ON recordings(created_at)",
    "recordings_recording_at_idx ON recordings(recording_at)",
    "unsynced_summary_edits_recording_idx ON unsynced_summary_edits(recording_id, user_id)",
    "upload_queue_recording_id_idx ON upload_queue(recording_id)",
    "upload_queue_status_next_attempt_idx ON upload_queue(status, next_attempt_at)"])js"));
}

TEST_F(Database, InsertsGetTheDefaultsTheyLeaveOut) {
  ASSERT_TRUE(start());
  auto before = static_cast<std::int64_t>(std::time(nullptr));
  execute("INSERT INTO upload_queue (id, type, recording_id, payload_json) VALUES ('op1', 'upload', 'r1', '{}')");
  execute("INSERT INTO local_recordings (id, created_at, local_audio_path) VALUES ('r1', '2024-01-01', '/a.wav')");
  auto after = static_cast<std::int64_t>(std::time(nullptr));

  auto queued = select(
      "SELECT status, priority, retry_count, created_at, updated_at, typeof(created_at) AS time_type FROM "
      "upload_queue");
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]["status"], "pending");
  EXPECT_EQ(queued[0]["priority"], 0);
  EXPECT_EQ(queued[0]["retry_count"], 0);
  EXPECT_EQ(queued[0]["time_type"], "integer");
  for (const char* time : {"created_at", "updated_at"}) {
    EXPECT_GE(queued[0][time].get<std::int64_t>(), before);
    EXPECT_LE(queued[0][time].get<std::int64_t>(), after);
  }
  EXPECT_EQ(select("SELECT upload_status, upload_progress, retry_count FROM local_recordings"),
            base::Json::parse(R"([{"upload_status":"queued","upload_progress":0,"retry_count":0}])"));
}

TEST_F(Database, DeletingASessionDeletesItsMessagesOnly) {
  ASSERT_TRUE(start());
  // Through the page, as the interface deletes: the app's own connection must enforce the cascade.
  const base::Json db = "sqlite:tolvek.db";
  auto run = [&](const std::string& query) {
    auto done = call("main", "plugin:sql|execute", {{"db", db}, {"query", query}});
    EXPECT_TRUE(done) << done.error();
    return done ? done.value() : base::Json();
  };
  run("INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 't', 't'), ('s2', 't', 't')");
  run("INSERT INTO ask_tolvek_messages (id, session_id, role, content) VALUES "
      "('m1', 's1', 'user', 'hi'), ('m2', 's1', 'assistant', 'hello'), ('m3', 's2', 'user', 'other')");
  EXPECT_EQ(run("DELETE FROM ask_tolvek_sessions WHERE id = 's1'")[0], 1);
  EXPECT_EQ(select("SELECT id FROM ask_tolvek_messages"), base::Json::parse(R"([{"id":"m3"}])"));
}

TEST_F(Database, OnlyTheMainNotificationAndOverlayPagesMayUseIt) {
  ASSERT_TRUE(start());
  for (const char* label : {"notification", "overlay", "popup", "auto_record_popup"}) {
    fw::WindowSpec spec;
    spec.label = label;
    ASSERT_TRUE(app_->create_window(spec));
  }
  for (const char* command : {"load", "execute", "select", "close"}) {
    std::string name = std::string("plugin:sql|") + command;
    base::Json args = {{"db", "sqlite:tolvek.db"}, {"query", "SELECT 1"}};
    for (const char* label : {"popup", "auto_record_popup"}) {
      auto refused = call(label, name, args);
      ASSERT_FALSE(refused);
      EXPECT_EQ(refused.error(), "Command " + name + " not allowed by ACL");
    }
    for (const char* label : {"main", "notification", "overlay"}) {
      ASSERT_TRUE(call(label, "plugin:sql|load", args));  // open again after a close
      EXPECT_TRUE(call(label, name, args)) << label << " " << name;
    }
  }
}

}  // namespace
