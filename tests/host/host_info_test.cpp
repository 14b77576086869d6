#include "host/commands/host_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  EXPECT_EQ(info.dump(), fw::OrderedJson({{"name", "linux"},
                                          {"version", GetParam().version},
                                          {"display_name", std::string("Linux ") + GetParam().version}})
                             .dump());
}

INSTANTIATE_TEST_SUITE_P(Files, PlatformInfo,
                         testing::Values(OsReleaseCase{"NAME=\"Debian\"\nVERSION_ID=\"12\"\n", "12"},
                                         OsReleaseCase{"VERSION_ID=24.04\n", "24.04"},
                                         OsReleaseCase{"NAME=Arch\n", "Unknown"}, OsReleaseCase{nullptr, "Unknown"}));

}  // namespace
