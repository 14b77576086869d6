// The real application refuses to start on a database whose schema steps
// cannot be applied, with exit code 101 and the failing version named.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "app_process.h"

namespace {

using namespace std::chrono_literals;

TEST(DatabaseStart, AFailingMigrationEndsTheStartWithCode101) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  testing_support::TempDir data_dir;
  const auto& data = data_dir.path();
  auto folder = data / "com.stavrel.tolvek-desktop-app";
  std::filesystem::create_directories(folder);
  // A view where the first step expects a table: its index cannot be created.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "tolvek.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE VIEW recordings AS SELECT 1 AS recording_at", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // The child inherits standard error: catch it in a file.
  auto errors = data / "stderr.txt";
  int saved = dup(STDERR_FILENO);
  int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDERR_FILENO);
  int code;
  {
    gui::AppProcess app({{"XDG_DATA_HOME", data.string()}});
    dup2(saved, STDERR_FILENO);
    code = app.wait_exit(60s);
    // Reads the output to its end: the window never loaded a page.
    EXPECT_FALSE(app.wait_for_output("[Window] main loaded", 5s)) << app.output();
  }
  close(file);
  close(saved);

  std::stringstream text;
  text << std::ifstream(errors).rdbuf();
  EXPECT_EQ(code, 101);
  EXPECT_NE(text.str().find("migration 1 (create_recordings_table) failed: "), std::string::npos) << text.str();
}

}  // namespace
