// The direct side of the database benchmark: single-row inserts run straight
// on SQLite, one statement prepared once, each insert its own transaction, on
// a connection opened as the SQL plugin opens its own.
//   sql_insert_bench <database file> <count> <id prefix>
// Prints the inserts per second.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "framework/plugins/sql/connection.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <database file> <count> <id prefix>\n", argv[0]);
    return 2;
  }
  auto connection = fw::sql::Connection::open(argv[1]);
  if (!connection) {
    std::fprintf(stderr, "%s\n", connection.error().c_str());
    return 1;
  }
  sqlite3* db = (*connection)->handle();
  int count = std::stoi(argv[2]);
  std::string prefix = argv[3];

  sqlite3_stmt* insert = nullptr;
  const char* sql =
      "INSERT INTO recordings (id, title, description, recording_at, created_at, duration, folder_data, "
      "gradient_data, summarization_data, has_summarization, updated_at) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, strftime('%s','now'))";
  if (sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", fw::sql::error_text(db).c_str());
    return 1;
  }
  const std::string gradient = R"({"themeName":"dusk","patternName":"waves","vertices":[0.1,0.4],"colors":["#123"]})";
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    std::string id = prefix + std::to_string(i);
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, "Conversation on Jan 1st at 09:30", -1, SQLITE_STATIC);
    sqlite3_bind_null(insert, 3);
    sqlite3_bind_text(insert, 4, "2025-01-01T09:30:00.000Z", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 5, "2025-01-01T09:30:00.000Z", -1, SQLITE_STATIC);
    sqlite3_bind_int64(insert, 6, 1800);
    sqlite3_bind_null(insert, 7);
    sqlite3_bind_text(insert, 8, gradient.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_null(insert, 9);
    sqlite3_bind_int64(insert, 10, 0);
    if (sqlite3_step(insert) != SQLITE_DONE) {
      std::fprintf(stderr, "%s\n", fw::sql::error_text(db).c_str());
      return 1;
    }
    sqlite3_reset(insert);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  sqlite3_finalize(insert);
  std::printf("%.1f\n", count / seconds);
  return 0;
}
