// os_version as a release build compiles it: the test-only override of the
// os-release file is not there, whatever the environment says.
#include <gtest/gtest.h>

#include "os/system_info.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReleaseBuild, ReadsTheSystemsOsReleaseEvenWhenTestsPointElsewhere) {
  testing_support::TempDir dir;
  dir.write("os-release", "VERSION_ID=\"test-only\"\n");
  testing_support::ScopedEnv env;
  env.set("TOLVEK_OS_RELEASE", std::nullopt);
  std::string system = os::os_version();
  env.set("TOLVEK_OS_RELEASE", dir / "os-release");
  EXPECT_EQ(os::os_version(), system);
  EXPECT_NE(os::os_version(), "test-only");
}

}  // namespace
