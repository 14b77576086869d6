// One SQLite connection with the settings every connection of the app gets:
// foreign keys enforced, WAL journal, a busy timeout. Statements take
// positional values: "$N" is bound to values[N-1] wherever it appears in the
// text, so "$2" may come before "$1". Values are never spliced into SQL. A
// query that is a single statement stays prepared for its next run.
//
// Not thread-safe: its owner uses it from one thread at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "framework/plugins/sql/heap_budget.h"
#include "framework/plugins/sql/statement_cache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw::sql {

struct ExecuteResult {
  std::int64_t rows_affected = 0;  // rows the statements changed themselves (not cascades)
  std::int64_t last_insert_id = 0;
};

// What one call (an execute, a select, a whole batch) may take: a page's
// query must not hold the connection's thread for good, nor build an answer
// larger than the page can use. Unset fields do not limit.
struct CallLimits {
  std::optional<std::chrono::milliseconds> time;
  std::optional<std::size_t> rows;   // rows of one select's answer
  std::optional<std::size_t> bytes;  // about the size of one select's answer as JSON; also of any one value
  std::optional<std::size_t> heap;   // SQLite's memory the connection holds
};

// One statement of a batch and the values it binds.
struct BatchStatement {
  std::string query;
  base::Json values = base::Json::array();
};

class Connection {
 public:
  enum class Access { ReadWrite, ReadOnly };
  // Opens the file, creating it and its folder when missing; read-only: an
  // existing file, which the connection may only read.
  static base::Result<std::unique_ptr<Connection>> open(const std::string& path, Access access = Access::ReadWrite);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs every statement of query with the same values (a JSON array):
  // null, booleans (as 1/0), integers, reals, texts; arrays and objects are
  // stored as their JSON text.
  base::Result<ExecuteResult> execute(std::string_view query, const base::Json& values = base::Json::array());
  // Runs the statements in order in one transaction, committed before it
  // answers: all of them, or (at the first that fails) none. A statement of
  // a batch may not begin, end or mark a transaction itself.
  base::Result<std::vector<ExecuteResult>> execute_batch(const std::vector<BatchStatement>& batch);
  // The rows as objects keyed by column name, each value typed by how SQLite
  // stored it (integer, real, text, null; a blob as its base64 text).
  base::Result<base::Json> select(std::string_view query, const base::Json& values = base::Json::array());

  // Limits every later call; the app's own set-up (migrations) runs before.
  void limit_calls(const CallLimits& limits);

  sqlite3* handle() { return db_; }
  const std::string& path() const { return path_; }

 private:
  // Answers whether stepping goes on; false stops the statement.
  using RowHandler = std::function<bool(sqlite3_stmt*)>;
  class CallClock;

  Connection(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  base::Result<void> run(std::string_view query, const base::Json& values, const RowHandler& on_row,
                         ExecuteResult* counts);
  base::Result<void> run_statement(sqlite3_stmt* statement, const base::Json& values, const RowHandler& on_row,
                                   ExecuteResult* counts);
  // SQLite's error, or the plain reason when the call ran out of time.
  std::string failure_text() const;
  static int on_progress(void* connection);

  sqlite3* db_;
  std::string path_;
  CallLimits limits_;
  // Set while a call with a time limit runs; the progress handler stops
  // the statement once it passes.
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool out_of_time_ = false;
  // Charged with what SQLite allocates for the limited calls (see heap_budget.h).
  std::shared_ptr<HeapBudget> heap_;
  // Enough for every query the app repeats; a page that sends endless
  // distinct texts only churns the oldest.
  static constexpr std::size_t kKeptStatements = 64;
  StatementCache statements_{kKeptStatements};  // finalized before db_ closes
};

// The text of the connection's last error, as the bridge reports it.
std::string error_text(sqlite3* db);

}  // namespace fw::sql
