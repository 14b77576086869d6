#include "modules/permissions/permissions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "os/sim/permission_probes_sim.h"

namespace {
using namespace std::chrono_literals;
using os::MicrophoneAccess;
using os::sim::LaterAnswer;
using os::sim::PermissionProbesSim;

class PermissionProbes : public testing::Test {
 protected:
  void SetUp() override { os::use_permission_probes(sim); }
  void TearDown() override { os::use_permission_probes(nullptr); }
  std::shared_ptr<PermissionProbesSim> sim = std::make_shared<PermissionProbesSim>();
};

TEST_F(PermissionProbes, MicrophoneCodes) {
  const std::pair<MicrophoneAccess, int32_t> cases[] = {
      {MicrophoneAccess::NotDetermined, 0},
      {MicrophoneAccess::Denied, 1},
      {MicrophoneAccess::Authorized, 2},
      {MicrophoneAccess::Restricted, 3},
  };
  for (auto [access, code] : cases) {
    sim->set_microphone(access);
    EXPECT_EQ(checkMicrophonePermission(), code);
  }
}

TEST_F(PermissionProbes, AMicrophoneDecidedEarlierIsAnsweredAtOnceWithoutAPrompt) {
  const std::pair<MicrophoneAccess, int32_t> cases[] = {
      {MicrophoneAccess::Denied, 1},
      {MicrophoneAccess::Restricted, 1},
      {MicrophoneAccess::Authorized, 2},
  };
  sim->set_microphone_prompt({std::nullopt, {}});  // a prompt would never be answered
  for (auto [access, code] : cases) {
    sim->set_microphone(access);
    EXPECT_EQ(requestMicrophonePermission(), code);
  }
  EXPECT_EQ(sim->microphone_prompts(), 0);
}

TEST_F(PermissionProbes, TheUsersAnswerToTheMicrophonePrompt) {
  sim->set_microphone(MicrophoneAccess::NotDetermined);
  sim->set_microphone_prompt({false, 300ms});
  EXPECT_EQ(requestMicrophonePermission(), 1);
  EXPECT_EQ(checkMicrophonePermission(), 1);

  sim->set_microphone(MicrophoneAccess::NotDetermined);
  sim->set_microphone_prompt({true, 0ms});
  EXPECT_EQ(requestMicrophonePermission(), 2);
  EXPECT_EQ(checkMicrophonePermission(), 2);
  EXPECT_EQ(sim->microphone_prompts(), 2);
}

TEST_F(PermissionProbes, AMicrophonePromptIgnoredForTenSecondsGivesZeroAndALateAnswerOnlyChangesTheNextCheck) {
  sim->set_microphone(MicrophoneAccess::NotDetermined);
  sim->set_microphone_prompt({true, 10'500ms});
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(requestMicrophonePermission(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(checkMicrophonePermission(), 0);
  // The answer lands after the caller gave up, in a cell that still exists.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(checkMicrophonePermission(), 2);
}

TEST_F(PermissionProbes, ScreenContentCodes) {
  sim->set_screen_content({true, 200ms});
  EXPECT_EQ(checkScreenRecordingPermission(), 2);
  sim->set_screen_content({false, 0ms});
  EXPECT_EQ(checkScreenRecordingPermission(), 1);
}

TEST_F(PermissionProbes, AScreenQueryUnansweredForFiveSecondsGivesZero) {
  sim->set_screen_content({std::nullopt, {}});
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(checkScreenRecordingPermission(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(PermissionProbes, RequestsAndTrustAnswerAtOnce) {
  sim->set_screen_capture_request(true);
  EXPECT_EQ(requestScreenRecordingPermission(), 2);
  sim->set_screen_capture_request(false);
  EXPECT_EQ(requestScreenRecordingPermission(), 1);

  sim->set_accessibility(true);
  EXPECT_EQ(checkAccessibilityPermission(), 2);
  EXPECT_EQ(requestAccessibilityPermission(), 2);
  EXPECT_EQ(sim->accessibility_prompts(), 0);
  sim->set_accessibility(false);
  EXPECT_EQ(checkAccessibilityPermission(), 1);
  EXPECT_EQ(sim->accessibility_prompts(), 0) << "the plain check shows no prompt";
  EXPECT_EQ(requestAccessibilityPermission(), 1);
  EXPECT_EQ(sim->accessibility_prompts(), 1);
}

TEST_F(PermissionProbes, OneWaitDoesNotHoldUpAnother) {
  sim->set_microphone(MicrophoneAccess::NotDetermined);
  sim->set_microphone_prompt({true, 3s});
  sim->set_screen_content({true, 200ms});
  auto microphone = std::async(std::launch::async, requestMicrophonePermission);
  while (sim->microphone_prompts() == 0) std::this_thread::yield();
  auto screen = std::async(std::launch::async, checkScreenRecordingPermission);
  EXPECT_EQ(screen.get(), 2);
  EXPECT_NE(microphone.wait_for(0s), std::future_status::ready) << "the screen check finished first";
  EXPECT_EQ(microphone.get(), 2);
}

}  // namespace
