// Two real processes: a second launch hands its link to the running copy
// and ends with 0; the running copy's log never shows the link's query.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app_process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

TEST(SecondInstance, ForwardsTheLinkToTheRunningCopyAndExits) {
  gui::AppProcess app;
  ASSERT_TRUE(app.wait_for_output("[Window] main loaded", 60s)) << app.output();
  EXPECT_EQ(app.launch_again({"tolvek://auth?token=secret-token&uid=user-1"}, 30s), 0);
  ASSERT_TRUE(app.wait_for_output("Forwarding deep link to existing instance: tolvek://auth\n", 10s)) << app.output();
  EXPECT_NE(app.output().find("Second instance detected with args: ["), std::string::npos);
  EXPECT_EQ(app.output().find("secret-token"), std::string::npos) << app.output();

  // The running copy is still the only one, and a plain launch also ends at once.
  EXPECT_EQ(app.launch_again({}, 30s), 0);
  EXPECT_TRUE(app.wait_for_output("WARNING: Second instance detected but no URL found in args.", 10s));
  EXPECT_EQ(app.wait_exit(0ms), -1);
}

// No runtime folder, and the temporary folder's place for the socket taken by
// another user: the copies meet in a private folder inside the app's cache
// folder, which the app made readable to all before.
TEST(SecondInstance, ASecondLaunchReachesTheFirstThroughTheFallbackFolder) {
  testing_support::TempDir dir;
  const std::string identifier = "com.stavrel.tolvek-desktop-app";
  for (const auto& [folder, mode] : {std::pair{dir / ("tmp/" + identifier + "-" + std::to_string(getuid())), 0777},
                                     std::pair{dir / ("cache/" + identifier), 0755}}) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(chmod(folder.c_str(), static_cast<mode_t>(mode)), 0);
  }

  gui::AppProcess app({{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", dir / "tmp"}, {"XDG_CACHE_HOME", dir / "cache"}});
  ASSERT_TRUE(app.wait_for_output("[Window] main loaded", 60s)) << app.output();
  EXPECT_EQ(app.launch_again({"tolvek://auth?token=secret-token&uid=user-1"}, 30s), 0);
  ASSERT_TRUE(app.wait_for_output("Forwarding deep link to existing instance: tolvek://auth\n", 10s)) << app.output();
}

}  // namespace
