// Two real processes: a second launch hands its link to the running copy
// and ends with 0; the running copy's log never shows the link's query.
#include <gtest/gtest.h>

#include "app_process.h"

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

}  // namespace
