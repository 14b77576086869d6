// Prepared statements kept by their SQL text, so that a page running the same
// statement again and again (an insert per row, the same list query on every
// refresh) has SQLite parse and plan it once. Bounded: past the limit the
// statement used least recently is finalized.
//
// A statement is handed out reset, with no values bound; whoever took it
// hands it back when done, or finalizes it. Not thread-safe: one per
// connection, used from the connection's thread.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3_stmt;

namespace fw::sql {

class StatementCache {
 public:
  explicit StatementCache(std::size_t limit) : limit_(limit) {}
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statement prepared from exactly this text, now the caller's; nullptr
  // when none is kept.
  sqlite3_stmt* take(std::string_view text);
  // Keeps statement for text once it is reset and its values cleared.
  void give_back(std::string text, sqlite3_stmt* statement);
  // Finalizes every kept statement (before the connection closes).
  void clear();
  std::size_t size() const { return by_text_.size(); }

 private:
  struct Kept {
    std::string text;
    sqlite3_stmt* statement;
  };
  std::size_t limit_;
  std::list<Kept> recent_;                                                   // most recently given back first
  std::unordered_map<std::string_view, std::list<Kept>::iterator> by_text_;  // views into recent_
};

}  // namespace fw::sql
