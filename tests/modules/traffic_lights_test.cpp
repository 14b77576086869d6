#include "modules/traffic_lights/traffic_lights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/sim/native_windows_sim.h"

namespace {

// The module keeps plain function pointers: the test's callbacks write here.
std::vector<std::string> calls;
void fullscreen_a(bool on) { calls.push_back(std::string("a:") + (on ? "true" : "false")); }
void fullscreen_b(bool on) { calls.push_back(std::string("b:") + (on ? "true" : "false")); }
void close_one() { calls.push_back("close"); }
void close_two() { calls.push_back("close two"); }

class TrafficLights : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    os::use_native_windows(sim);
    setCloseCallback(close_one);
  }
  void TearDown() override { os::use_native_windows(nullptr); }
  void set_up(void* window, TrafficLightFullscreenCallback callback) {
    setupTrafficLightObserver(window, 15.0, 22.0, callback);
    windows.run_posted();
  }
  std::shared_ptr<os::sim::NativeWindowsSim> sim = std::make_shared<os::sim::NativeWindowsSim>();
  os::sim::NativeWindowsSim& windows = *sim;
  int window = 0, other_window = 0;
};

TEST_F(TrafficLights, SetupIsQueuedThenReportsTheCurrentStateOnce) {
  windows.set_fullscreen(&window, true);
  testing::internal::CaptureStdout();
  setupTrafficLightObserver(&window, 15.0, 22.0, fullscreen_a);
  EXPECT_TRUE(calls.empty());
  windows.run_posted();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[WindowDelegate] Installed custom window delegate\n[Fullscreen] Observer set up for window\n");
  EXPECT_EQ(calls, std::vector<std::string>({"a:true"}));
}

TEST_F(TrafficLights, CloseCallbackIsSetWithALogLine) {
  testing::internal::CaptureStdout();
  setCloseCallback(close_two);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[WindowDelegate] Close callback set\n");
}

TEST_F(TrafficLights, ACloseRequestRunsTheCallbackAndTheWindowStays) {
  set_up(&window, fullscreen_a);
  calls.clear();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(windows.request_close(&window));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[WindowDelegate] windowShouldClose called, isFullscreen: false\n");
  EXPECT_EQ(calls, std::vector<std::string>({"close"}));
  EXPECT_EQ(windows.leave_requests(&window), 0);
  EXPECT_FALSE(windows.request_close(&other_window));  // only the observed window is taken over
}

TEST_F(TrafficLights, WithoutACloseCallbackACloseRequestDoesNothingVisible) {
  setCloseCallback(nullptr);
  set_up(&window, fullscreen_a);
  calls.clear();
  EXPECT_TRUE(windows.request_close(&window));
  windows.advance(1000);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TrafficLights, InFullScreenTheCloseRunsOnce100MsAfterTheExit) {
  set_up(&window, fullscreen_a);
  windows.change_fullscreen(&window, true);
  calls.clear();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(windows.request_close(&window));
  EXPECT_EQ(windows.leave_requests(&window), 1);
  EXPECT_TRUE(calls.empty());
  windows.change_fullscreen(&window, false);
  windows.advance(99);
  EXPECT_EQ(calls, std::vector<std::string>({"a:false"}));
  windows.advance(1);
  windows.change_fullscreen(&window, false);  // a second exit report starts nothing
  windows.advance(1000);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[WindowDelegate] windowShouldClose called, isFullscreen: true\n"
            "[WindowDelegate] Fullscreen exit complete, executing pending close\n");
  EXPECT_EQ(calls, std::vector<std::string>({"a:false", "close", "a:false"}));
}

TEST_F(TrafficLights, TheDelayedCloseRunsTheNewestCallback) {
  set_up(&window, fullscreen_a);
  windows.change_fullscreen(&window, true);
  EXPECT_TRUE(windows.request_close(&window));
  windows.change_fullscreen(&window, false);
  setCloseCallback(close_two);
  calls.clear();
  windows.advance(100);
  EXPECT_EQ(calls, std::vector<std::string>({"close two"}));
}

TEST_F(TrafficLights, GoingBackIntoFullScreenDropsThePendingClose) {
  set_up(&window, fullscreen_a);
  windows.change_fullscreen(&window, true);
  EXPECT_TRUE(windows.request_close(&window));
  windows.change_fullscreen(&window, true);
  windows.change_fullscreen(&window, false);
  windows.advance(1000);
  EXPECT_EQ(calls, std::vector<std::string>({"a:false", "a:true", "a:true", "a:false"}));
}

TEST_F(TrafficLights, ASecondSetupReplacesTheFirst) {
  set_up(&window, fullscreen_a);
  set_up(&window, fullscreen_b);
  EXPECT_EQ(windows.watch_count(), 2u);  // one close interception, one observer
  calls.clear();
  windows.change_fullscreen(&window, true);
  EXPECT_TRUE(windows.request_close(&window));
  windows.change_fullscreen(&window, false);
  windows.advance(100);
  EXPECT_EQ(calls, std::vector<std::string>({"b:true", "b:false", "close"}));
}

TEST_F(TrafficLights, ANullWindowIsIgnored) {
  setupTrafficLightObserver(nullptr, 15.0, 22.0, fullscreen_a);
  EXPECT_EQ(windows.run_posted(), 0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
