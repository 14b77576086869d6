#include "framework/plugins/sql/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>

#include "framework/bridge/base64.h"
#include "framework/plugins/sql/statement_guard.h"

namespace fw::sql {
namespace {

// How long a statement waits for another connection's lock before failing.
constexpr int kBusyTimeoutMs = 5000;
// SQLite calls the progress handler after about this many steps of its
// machine: often enough to stop within milliseconds, rarely enough to cost
// nothing measurable.
constexpr int kProgressSteps = 1000;
// SQLite's memory for the whole process when budgets per connection cannot be
// had (see heap_budget.h): room for every connection's budget.
constexpr long long kFallbackHeapLimit = 1LL << 30;

// A statement being run: handed back to the cache, or finalized, however
// its run ends (a row callback may throw).
struct Held {
  StatementCache* keep_in;  // null: finalize
  std::string_view text;
  sqlite3_stmt* statement;
  ~Held() {
    if (keep_in)
      keep_in->give_back(std::string(text), statement);
    else
      sqlite3_finalize(statement);
  }
};

bool only_blank(const char* begin, const char* end) {
  return std::all_of(begin, end, [](unsigned char c) { return std::isspace(c); });
}

// The slot of values a parameter reads (1-based), or 0 for a form we do not bind.
std::size_t value_slot(const char* name, int index) {
  // "?" and "?NNN" already number their slot; "$N" is numbered by its text,
  // because SQLite numbers named parameters in order of first appearance.
  if (!name || name[0] == '?') return static_cast<std::size_t>(index);
  if (name[0] != '$') return 0;
  std::string_view digits(name + 1);
  std::size_t slot = 0;
  if (digits.empty() || digits.size() > 9) return 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return slot;
}

int bind_value(sqlite3_stmt* statement, int index, const base::Json& value) {
  switch (value.type()) {
    case base::Json::value_t::null:
      return sqlite3_bind_null(statement, index);
    case base::Json::value_t::boolean:
      return sqlite3_bind_int64(statement, index, value.get<bool>() ? 1 : 0);
    case base::Json::value_t::number_integer:
      return sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
    case base::Json::value_t::number_unsigned: {
      auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(number));
      return sqlite3_bind_double(statement, index, static_cast<double>(number));
    }
    case base::Json::value_t::number_float:
      return sqlite3_bind_double(statement, index, value.get<double>());
    case base::Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      // The values outlive the statement's run, so SQLite need not copy them.
      return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    default: {
      auto text = base::dump_json(value);
      return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

base::Result<void> bind_all(sqlite3* db, sqlite3_stmt* statement, const base::Json& values) {
  int count = sqlite3_bind_parameter_count(statement);
  for (int index = 1; index <= count; ++index) {
    const char* name = sqlite3_bind_parameter_name(statement, index);
    std::string shown = name ? name : "?" + std::to_string(index);
    std::size_t slot = value_slot(name, index);
    if (slot == 0) return base::Error{"unsupported parameter " + shown + ": write parameters as $1, $2, ..."};
    if (slot > values.size())
      return base::Error{"no value for parameter " + shown + ": " + std::to_string(values.size()) + " values given"};
    if (bind_value(statement, index, values[slot - 1]) != SQLITE_OK) return base::Error{error_text(db)};
  }
  return {};
}

// About how many bytes a value takes in the JSON answer, known before the
// value is read (a zeroblob would otherwise be made in memory first).
std::size_t answer_size(sqlite3_stmt* statement, int column) {
  auto bytes = [&] { return static_cast<std::size_t>(sqlite3_column_bytes(statement, column)); };
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return 24;
    case SQLITE_TEXT:
      return bytes() + 2;
    case SQLITE_BLOB:
      return (bytes() + 2) / 3 * 4 + 2;
    default:
      return 4;
  }
}

base::Json column_value(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      // Base64: a list of numbers would take about ten times the blob's size
      // in the answer, and far more while it is built.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      return base64::encode(
          std::string_view(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    default:
      return nullptr;
  }
}

std::string in_megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

std::string error_text(sqlite3* db) {
  return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(db)) + ") " +
         sqlite3_errmsg(db);
}

base::Result<std::unique_ptr<Connection>> Connection::open(const std::string& path, Access access) {
  const bool writes = access == Access::ReadWrite;
  std::error_code error;
  auto folder = std::filesystem::path(path).parent_path();
  if (writes && !folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return base::Error{"Failed to create the database folder " + folder.string() + ": " + error.message()};

  install_heap_budgets(kFallbackHeapLimit);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db,
                           writes ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? error_text(db) : "out of memory";
    sqlite3_close(db);
    return base::Error{"Failed to open database " + path + ": " + message};
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  guard_connection(db);
  std::unique_ptr<Connection> connection(new Connection(db, path));
  sqlite3_progress_handler(db, kProgressSteps, &Connection::on_progress, connection.get());
  // Foreign keys are off by default in this SQLite build; cascades rely on them.
  // A reader finds the journal as the file's writer set it.
  auto configured = connection->execute(writes ? "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;"
                                               : "PRAGMA foreign_keys = ON;");
  if (!configured) return base::Error{"Failed to open database " + path + ": " + configured.error()};
  return connection;
}

Connection::~Connection() {
  // Kept statements first, so that the connection closes here and now.
  statements_.clear();
  sqlite3_close_v2(db_);
}

void Connection::limit_calls(const CallLimits& limits) {
  limits_ = limits;
  // No value may grow past what an answer may hold: a statement that builds
  // one (a huge zeroblob, printf or group_concat) fails as it starts to.
  if (limits_.bytes)
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH,
                  static_cast<int>(std::min<std::size_t>(*limits_.bytes, std::numeric_limits<int>::max())));
  heap_ = limits_.heap ? make_heap_budget(*limits_.heap) : nullptr;
}

// Starts the time limit of a call unless one already runs (a batch's
// statements share the batch's).
class Connection::CallClock {
 public:
  explicit CallClock(Connection& connection) : connection_(connection), charged_(connection.heap_.get()) {
    if (connection_.heap_ && !connection_.deadline_) reset_heap_budget_exceeded(*connection_.heap_);
    if (connection_.deadline_ || !connection_.limits_.time) return;
    owner_ = true;
    connection_.out_of_time_ = false;
    connection_.deadline_ = std::chrono::steady_clock::now() + *connection_.limits_.time;
  }
  ~CallClock() {
    if (owner_) connection_.deadline_.reset();
  }
  CallClock(const CallClock&) = delete;
  CallClock& operator=(const CallClock&) = delete;

 private:
  Connection& connection_;
  ChargedTo charged_;
  bool owner_ = false;
};

int Connection::on_progress(void* data) {
  auto* connection = static_cast<Connection*>(data);
  if (!connection->deadline_ || std::chrono::steady_clock::now() < *connection->deadline_) return 0;
  connection->out_of_time_ = true;
  return 1;  // SQLite stops the statement with SQLITE_INTERRUPT
}

std::string Connection::failure_text() const {
  const int code = sqlite3_errcode(db_);
  if (out_of_time_ && limits_.time && code == SQLITE_INTERRUPT)
    return "query stopped: it ran longer than " + (limits_.time->count() % 1000 == 0
                                                       ? std::to_string(limits_.time->count() / 1000) + " s"
                                                       : std::to_string(limits_.time->count()) + " ms");
  if (limits_.bytes && code == SQLITE_TOOBIG)
    return "query stopped: it makes a value larger than " + in_megabytes(*limits_.bytes);
  if (heap_ && code == SQLITE_NOMEM && heap_budget_exceeded(*heap_))
    return "query stopped: it needs more than " + in_megabytes(*limits_.heap) + " of memory";
  return error_text(db_);
}

base::Result<void> Connection::run(std::string_view query, const base::Json& values, const RowHandler& on_row,
                                   ExecuteResult* counts) {
  if (!values.is_array()) return base::Error{"values must be a list"};
  const char* rest = query.data();
  const char* end = query.data() + query.size();
  while (rest < end) {
    // A query of one statement is kept prepared for its next run. A script's
    // statements are prepared one at a time, after the one before has run,
    // since each may use what the one before created.
    bool whole = rest == query.data();
    sqlite3_stmt* raw = whole ? statements_.take(query) : nullptr;
    const char* next = end;
    if (!raw && sqlite3_prepare_v3(db_, rest, static_cast<int>(end - rest), whole ? SQLITE_PREPARE_PERSISTENT : 0, &raw,
                                   &next) != SQLITE_OK)
      return base::Error{failure_text()};
    rest = next;
    if (!raw) continue;  // only whitespace or a comment was left
    Held held{whole && only_blank(next, end) ? &statements_ : nullptr, query, raw};
    auto ran = run_statement(raw, values, on_row, counts);
    if (!ran) return ran;
  }
  if (counts) counts->last_insert_id = sqlite3_last_insert_rowid(db_);
  return {};
}

base::Result<void> Connection::run_statement(sqlite3_stmt* statement, const base::Json& values,
                                             const RowHandler& on_row, ExecuteResult* counts) {
  auto bound = bind_all(db_, statement, values);
  if (!bound) return bound;
  auto changes_before = sqlite3_total_changes64(db_);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (on_row && !on_row(statement)) return base::Error{"stopped by its reader"};
  }
  if (rc != SQLITE_DONE) return base::Error{failure_text()};
  // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE,
  // so a statement that changed nothing must not pick it up.
  if (counts && sqlite3_total_changes64(db_) != changes_before) counts->rows_affected += sqlite3_changes64(db_);
  return {};
}

base::Result<ExecuteResult> Connection::execute(std::string_view query, const base::Json& values) {
  CallClock clock(*this);
  ExecuteResult counts;
  auto ran = run(query, values, nullptr, &counts);
  if (!ran) return base::Error{ran.error()};
  return counts;
}

base::Result<std::vector<ExecuteResult>> Connection::execute_batch(const std::vector<BatchStatement>& batch) {
  CallClock clock(*this);
  // Immediate: the write lock is taken now, so no statement of the batch
  // waits for it halfway through.
  if (auto begun = execute("BEGIN IMMEDIATE"); !begun) return base::Error{begun.error()};
  std::vector<ExecuteResult> results;
  results.reserve(batch.size());
  std::optional<std::string> failure;
  {
    BatchGuard guard(db_);
    for (const auto& statement : batch) {
      auto done = execute(statement.query, statement.values);
      if (!done) {
        failure = done.error();
        break;
      }
      results.push_back(*done);
    }
  }
  if (!failure) {
    auto committed = execute("COMMIT");
    if (committed) return results;
    failure = committed.error();
  }
  // Some failures (a full disk, an I/O error) have rolled back already. The
  // rollback itself runs whatever time is left.
  deadline_.reset();
  if (!sqlite3_get_autocommit(db_)) (void)execute("ROLLBACK");
  return base::Error{*failure};
}

base::Result<base::Json> Connection::select(std::string_view query, const base::Json& values) {
  CallClock clock(*this);
  base::Json rows = base::Json::array();
  std::size_t size = 2;
  std::optional<std::string> too_large;
  auto ran = run(
      query, values,
      [&](sqlite3_stmt* statement) {
        if (limits_.rows && rows.size() >= *limits_.rows) {
          too_large = "more than " + std::to_string(*limits_.rows) + " rows";
          return false;
        }
        base::Json row = base::Json::object();
        for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i) {
          const char* name = sqlite3_column_name(statement, i);
          size += std::char_traits<char>::length(name) + 4 + answer_size(statement, i);
          if (limits_.bytes && size > *limits_.bytes) {
            too_large = "more than " + in_megabytes(*limits_.bytes);
            return false;
          }
          row[name] = column_value(statement, i);
        }
        rows.push_back(std::move(row));
        return true;
      },
      nullptr);
  if (too_large) return base::Error{"query answer too large: " + *too_large + "; ask for fewer rows or columns"};
  if (!ran) return base::Error{ran.error()};
  return rows;
}

}  // namespace fw::sql
