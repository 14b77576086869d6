#include "framework/plugins/sql/statement_cache.h"

#include <sqlite3.h>

namespace fw::sql {

sqlite3_stmt* StatementCache::take(std::string_view text) {
  auto found = by_text_.find(text);
  if (found == by_text_.end()) return nullptr;
  sqlite3_stmt* statement = found->second->statement;
  auto kept = found->second;
  by_text_.erase(found);
  recent_.erase(kept);
  return statement;
}

void StatementCache::give_back(std::string text, sqlite3_stmt* statement) {
  // A text handed out twice at once (a statement run from inside another's
  // row callback) comes back twice: keep one.
  if (by_text_.count(text) || limit_ == 0) {
    sqlite3_finalize(statement);
    return;
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  recent_.push_front(Kept{std::move(text), statement});
  by_text_.emplace(recent_.front().text, recent_.begin());
  if (recent_.size() > limit_) {
    by_text_.erase(recent_.back().text);
    sqlite3_finalize(recent_.back().statement);
    recent_.pop_back();
  }
}

void StatementCache::clear() {
  by_text_.clear();
  for (auto& kept : recent_) sqlite3_finalize(kept.statement);
  recent_.clear();
}

}  // namespace fw::sql
