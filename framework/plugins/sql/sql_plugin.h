// The SQL plugin: the pages' access to local SQLite databases.
//
// A database is addressed as "sqlite:<file name>"; the file lives in the
// plugin's base folder (a bare file name: no folders, no "..", so a page
// cannot reach files elsewhere). Loading a database opens it, creating the
// file when missing, and applies the migrations registered for its address.
// The "preload" setting (a list of addresses) loads those databases while
// the application is built, so a failed migration fails the build.
//
// Commands ("plugin:sql|..."):
//   load {db}                 -> db
//   execute {db, query, values?} -> [rows affected, last insert id]
//   batch {db, statements: [{query, values?}, ...]}
//                              -> [[rows affected, last insert id], ...]
//       in one transaction: every statement, or none; committed when it answers
//   select {db, query, values?}  -> [{column: value, ...}, ...]
//   close {db?}               -> true (no db: every loaded database)
// Statements bind their values by number ($1, $2, ...); error texts are
// SQLite's, passed through to the page.
//
// Threads: every connection lives on an executor of the plugin's own, so
// database work never runs on the main thread nor holds up the worker pool.
// Loads, closes, executes and batches run on the writer's executor in the
// order the calls arrived. A select runs on one of a few readers, each with
// read-only connections of its own (the WAL journal lets them read while the
// writer writes): a query that takes long holds its reader, never the
// writes. A select still sees every write sent before it, since it passes
// through the writer's queue on its way to the reader that is least busy.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/app/plugin.h"
#include "framework/plugins/sql/connection.h"
#include "framework/plugins/sql/migrations.h"
#include "framework/runtime/thread_pool.h"

namespace fw::sql {

// What a page's call may take. Far above anything the app's own queries
// need (the largest are a library's list and a long transcript), and low
// enough that a crafted query cannot hold the queue, which serves every
// window's database work, or grow the host without end.
inline const CallLimits kPageCallLimits{std::chrono::seconds(15), 250'000, 32 * 1024 * 1024, 128 * 1024 * 1024};

class SqlPlugin final : public Plugin {
 public:
  // base_dir: the folder the database files live in, or why there is none
  // (every load then fails with that text). page_limits bound each call a
  // page makes; migrations run before them, unbounded.
  explicit SqlPlugin(base::Result<std::string> base_dir, CallLimits page_limits = kPageCallLimits);
  ~SqlPlugin() override;

  // The steps applied whenever url is loaded.
  SqlPlugin& add_migrations(std::string url, std::vector<Migration> migrations);

  std::string name() const override { return "sql"; }
  void register_commands(CommandTable& table) override;
  base::Result<void> init(App& app) override;

  // The file a database address names.
  base::Result<std::string> path_for(const std::string& url) const;

 private:
  // The executor's side: connections are touched only there.
  base::Result<base::Json> load(const std::string& url);
  base::Result<Connection*> loaded(const std::string& url);
  base::Result<base::Json> close(const std::optional<std::string>& url);

  // A reader's side: its own connections, on its own executor.
  struct Reader;
  static constexpr std::size_t kReaders = 2;
  static thread_local Reader* current_reader_;  // the reader whose executor runs this thread
  void to_reader(std::function<void()> task);
  base::Result<Connection*> read_connection(Reader& reader, const std::string& url);

  base::Result<std::string> base_dir_;
  CallLimits page_limits_;
  std::map<std::string, std::vector<Migration>> migrations_;        // set before the build, then read-only
  std::map<std::string, std::unique_ptr<Connection>> connections_;  // writer's executor thread only
  std::mutex loaded_mutex_;
  std::set<std::string> loaded_;  // guarded by loaded_mutex_: what the readers may open
  std::vector<std::unique_ptr<Reader>> readers_;
  // Declared last so that it is joined before the connections close.
  std::unique_ptr<SerialExecutor> executor_;
};

}  // namespace fw::sql
