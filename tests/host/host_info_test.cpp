#include "host/commands/host_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "host/lib/shell_state.h"
#include "tests/host/host_app.h"
#include "tests/host/reply_text.h"
#include "tests/support/scoped_env.h"

namespace {

struct OsReleaseCase {
  const char* content;  // nullptr: no file
  const char* version;
};

class PlatformInfo : public testing::TestWithParam<OsReleaseCase> {
 protected:
  void TearDown() override { unsetenv("TOLVEK_OS_RELEASE"); }
};

TEST_P(PlatformInfo, ReadsTheVersionFromOsRelease) {
  auto path = std::filesystem::temp_directory_path() / ("os-release-" + std::to_string(getpid()));
  if (GetParam().content)
    std::ofstream(path) << GetParam().content;
  else
    std::filesystem::remove(path);
  setenv("TOLVEK_OS_RELEASE", path.c_str(), 1);
  auto info = host::get_platform_info();
  std::filesystem::remove(path);
  EXPECT_EQ(info.dump(), base::OrderedJson({{"name", "linux"},
                                            {"version", GetParam().version},
                                            {"display_name", std::string("Linux ") + GetParam().version}})
                             .dump());
}

INSTANTIATE_TEST_SUITE_P(Files, PlatformInfo,
                         testing::Values(OsReleaseCase{"NAME=\"Debian\"\nVERSION_ID=\"12\"\n", "12"},
                                         OsReleaseCase{"VERSION_ID=24.04\n", "24.04"},
                                         OsReleaseCase{"NAME=Arch\n", "Unknown"}, OsReleaseCase{nullptr, "Unknown"}));

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// A fixed system version and application folders in a temporary home.
class HostInfo : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(home / "os-release") << "VERSION_ID=\"12\"\n";
    env.set("TOLVEK_OS_RELEASE", home / "os-release");
    env.set("HOME", home / "home");
    env.set("XDG_DATA_HOME", home / "data");
    t.emplace(testing_support::HostAppOptions{.own_home = false});
  }
  std::string cache() const { return home / "data/com.stavrel.tolvek-desktop-app/cache"; }
  std::string call(const std::string& command, const base::Json& args = base::Json::object()) {
    return testing_support::reply_text(t->call(command, args));
  }
  TempDir home;
  ScopedEnv env;
  std::optional<testing_support::HostApp> t;  // made in the home above
};

TEST_F(HostInfo, DebugInfoNamesThePlatformVersionAndDatabase) {
  EXPECT_EQ(call("get_debug_info"), R"({"is_development":false,"platform":"linux 12","version":"0.3.33","db_path":")" +
                                        (home / "data/com.stavrel.tolvek-desktop-app/tolvek.db") + R"("})");
  env.set("XDG_DATA_HOME", std::nullopt);
  env.set("HOME", std::nullopt);
  env.set("TOLVEK_OS_RELEASE", home / "missing");
  EXPECT_EQ(call("get_debug_info"),
            R"({"is_development":false,"platform":"linux Unknown","version":"0.3.33","db_path":"Unknown"})");
}

TEST_F(HostInfo, DebugInfoWritesTheVersionAsMajorMinorPatch) {
  fw::Config config;
  for (const char* version : {"1.2.3", "1.2.3-beta.1", "1.2.3+build.7"}) {
    config.package.version = version;
    EXPECT_EQ(host::get_debug_info(config)["version"], "1.2.3") << version;
  }
}

TEST_F(HostInfo, ClearingAMissingCacheCreatesNothing) {
  EXPECT_EQ(call("clear_app_cache"), "null");
  EXPECT_FALSE(fs::exists(cache()));
}

TEST_F(HostInfo, ClearingEmptiesTheCacheButNotWhatItLinksTo) {
  fs::create_directories(cache() + "/nested/deeper");
  std::ofstream(cache() + "/nested/deeper/file") << "x";
  std::ofstream(cache() + "/top") << "y";
  std::ofstream(home / "outside") << "keep me";
  fs::create_symlink(home / "outside", cache() + "/link");
  fs::create_directory_symlink(home.path(), cache() + "/dirlink");
  EXPECT_EQ(call("clear_app_cache"), "null");
  EXPECT_TRUE(fs::is_directory(cache()));
  EXPECT_TRUE(fs::is_empty(cache()));
  EXPECT_TRUE(fs::exists(home / "outside"));
  EXPECT_TRUE(fs::exists(home / "os-release"));
}

TEST_F(HostInfo, ACacheThatIsALinkIsReplacedByAnEmptyFolder) {
  fs::create_directories(home / "elsewhere");
  std::ofstream(home / "elsewhere/precious") << "z";
  fs::create_directories(fs::path(cache()).parent_path());
  fs::create_directory_symlink(home / "elsewhere", cache());
  EXPECT_EQ(call("clear_app_cache"), "null");
  EXPECT_FALSE(fs::is_symlink(cache()));
  EXPECT_TRUE(fs::is_empty(cache()));
  EXPECT_TRUE(fs::exists(home / "elsewhere/precious"));
}

TEST_F(HostInfo, ClearingWithoutAnyHomeFails) {
  env.set("XDG_DATA_HOME", std::nullopt);
  env.set("HOME", std::nullopt);
  EXPECT_EQ(call("clear_app_cache"),
            "error: Failed to get app data directory: Unable to determine the application data folder");
}

TEST_F(HostInfo, RecordingStateIsKeptWithoutATray) {
  EXPECT_EQ(call("set_recording_state", {{"isRecording", true}}), "null");
  EXPECT_TRUE(host::shell_state(*t->app)->recording.load());
  EXPECT_EQ(call("set_recording_state", {{"isRecording", false}}), "null");
  EXPECT_FALSE(host::shell_state(*t->app)->recording.load());
  EXPECT_EQ(call("set_recording_state", {{"isRecording", "true"}}),
            "error: invalid args `isRecording` for command `set_recording_state`: invalid type: string \"true\", "
            "expected a boolean");
  EXPECT_EQ(call("set_recording_state"), "error: command set_recording_state missing required key isRecording");
  EXPECT_FALSE(host::shell_state(*t->app)->recording.load());
}

}  // namespace
