// What statements arriving from a page may not do on a connection:
// - reach any file but the connection's own: ATTACH (and VACUUM INTO, which
//   attaches its target) would let a page read any SQLite file of the user
//   and write one anywhere;
// - reach native code or memory: load_extension runs a library, and
//   fts3_tokenizer hands out a pointer into libsqlite3 and takes one back;
// - change how the file is kept: only the pragmas the app's own statements
//   use answer, and the connection is defensive (no writable schema text, no
//   writes into the shadow tables of virtual tables).
// The app's own schema and queries need none of it.
#pragma once

struct sqlite3;

namespace fw::sql {

// Installs the authorizer and limits on db; call once, right after opening.
void guard_connection(sqlite3* db);

// While it lives, statements prepared on db may also not begin, end or mark
// a transaction: a batch's transaction belongs to whoever runs the batch.
// Installing and removing it makes SQLite prepare kept statements again, so
// none runs under a check it was not prepared with.
class BatchGuard {
 public:
  explicit BatchGuard(sqlite3* db);
  ~BatchGuard();
  BatchGuard(const BatchGuard&) = delete;
  BatchGuard& operator=(const BatchGuard&) = delete;

 private:
  sqlite3* db_;
};

}  // namespace fw::sql
