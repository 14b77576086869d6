#include "os/system_info.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// An update replaces the program's file while it runs; the kernel then names
// the running file "<path> (deleted)". Run in a copy of this test program
// that removes its own file, the path must still be the file's own.
TEST(CurrentExecutable, AfterItsFileWasReplacedIsStillThePathOfTheProgram) {
  if (const char* report = std::getenv("TOLVEK_TEST_EXECUTABLE_REPORT")) {
    // The copy: remove our file, then say where we are.
    fs::remove(os::current_executable());
    std::ofstream(report) << os::current_executable();
    return;
  }
  std::string self = os::current_executable();
  ASSERT_TRUE(fs::is_regular_file(self)) << self;

  testing_support::TempDir dir;
  const std::string copy = dir / "tolvek-copy";
  const std::string report = dir / "report";
  fs::copy_file(self, copy);
  fs::permissions(copy, fs::perms::owner_all);
  std::string filter = "--gtest_filter=CurrentExecutable.AfterItsFileWasReplacedIsStillThePathOfTheProgram";
  char* argv[] = {const_cast<char*>(copy.c_str()), filter.data(), nullptr};
  setenv("TOLVEK_TEST_EXECUTABLE_REPORT", report.c_str(), 1);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, copy.c_str(), nullptr, nullptr, argv, environ);
  unsetenv("TOLVEK_TEST_EXECUTABLE_REPORT");
  ASSERT_EQ(spawned, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(copy)) << "the copy removed itself";
  EXPECT_EQ(dir.read("report"), copy);
}

TEST(CurrentExecutable, OnlyTheKernelsMarkIsTakenOff) {
  EXPECT_EQ(os::without_deleted_mark("/opt/tolvek/tolvek (deleted)"), "/opt/tolvek/tolvek");
  EXPECT_EQ(os::without_deleted_mark("/opt/tolvek/tolvek"), "/opt/tolvek/tolvek");
  EXPECT_EQ(os::without_deleted_mark(" (deleted)"), " (deleted)");
}

}  // namespace
