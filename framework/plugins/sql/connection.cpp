#include "framework/plugins/sql/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>

#include "framework/plugins/sql/statement_guard.h"

namespace fw::sql {
namespace {

// How long a statement waits for another connection's lock before failing.
constexpr int kBusyTimeoutMs = 5000;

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
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
      base::Json array = base::Json::array();
      for (int i = 0, n = sqlite3_column_bytes(statement, column); i < n; ++i) array.push_back(bytes[i]);
      return array;
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::string error_text(sqlite3* db) {
  return "error returned from database: (code: " + std::to_string(sqlite3_extended_errcode(db)) + ") " +
         sqlite3_errmsg(db);
}

base::Result<std::unique_ptr<Connection>> Connection::open(const std::string& path) {
  std::error_code error;
  auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return base::Error{"Failed to create the database folder " + folder.string() + ": " + error.message()};

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? error_text(db) : "out of memory";
    sqlite3_close(db);
    return base::Error{"Failed to open database " + path + ": " + message};
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  guard_connection(db);
  std::unique_ptr<Connection> connection(new Connection(db, path));
  // Foreign keys are off by default in this SQLite build; cascades rely on them.
  auto configured = connection->execute("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
  if (!configured) return base::Error{"Failed to open database " + path + ": " + configured.error()};
  return connection;
}

Connection::~Connection() { sqlite3_close_v2(db_); }

base::Result<void> Connection::run(std::string_view query, const base::Json& values,
                                   const std::function<void(sqlite3_stmt*)>& on_row, ExecuteResult* counts) {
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
      return base::Error{error_text(db_)};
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
                                             const std::function<void(sqlite3_stmt*)>& on_row, ExecuteResult* counts) {
  auto bound = bind_all(db_, statement, values);
  if (!bound) return bound;
  auto changes_before = sqlite3_total_changes64(db_);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (on_row) on_row(statement);
  }
  if (rc != SQLITE_DONE) return base::Error{error_text(db_)};
  // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE,
  // so a statement that changed nothing must not pick it up.
  if (counts && sqlite3_total_changes64(db_) != changes_before) counts->rows_affected += sqlite3_changes64(db_);
  return {};
}

base::Result<ExecuteResult> Connection::execute(std::string_view query, const base::Json& values) {
  ExecuteResult counts;
  auto ran = run(query, values, nullptr, &counts);
  if (!ran) return base::Error{ran.error()};
  return counts;
}

base::Result<std::vector<ExecuteResult>> Connection::execute_batch(const std::vector<BatchStatement>& batch) {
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
  // Some failures (a full disk, an I/O error) have rolled back already.
  if (!sqlite3_get_autocommit(db_)) (void)execute("ROLLBACK");
  return base::Error{*failure};
}

base::Result<base::Json> Connection::select(std::string_view query, const base::Json& values) {
  base::Json rows = base::Json::array();
  auto ran = run(
      query, values,
      [&rows](sqlite3_stmt* statement) {
        base::Json row = base::Json::object();
        for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i)
          row[sqlite3_column_name(statement, i)] = column_value(statement, i);
        rows.push_back(std::move(row));
      },
      nullptr);
  if (!ran) return base::Error{ran.error()};
  return rows;
}

}  // namespace fw::sql
