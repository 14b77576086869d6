// System-audio capture and the application list through the C entries, on
// the scripted audio system.
#include <cmath>
#include <thread>

#include "modules/system_audio/system_audio_capture.h"
#include "system_audio_fixture.h"

namespace {

using os::sim::AudioStep;
using system_audio_test::Received;
using system_audio_test::SystemAudioModule;
using system_audio_test::take;
using namespace std::chrono_literals;

class SystemAudioCapture : public SystemAudioModule {
 protected:
  bool play(const std::vector<float>& interleaved) {
    os::CaptureBuffer buffer{interleaved.data(), static_cast<std::uint32_t>(interleaved.size() * sizeof(float))};
    return fake->run_io_proc({buffer});
  }
  void TearDown() override {
    system_audio::set_process_tap_supported(nullptr);
    SystemAudioModule::TearDown();
  }
};

void otherCallback(const std::uint8_t*, std::int32_t, std::int32_t) {}

TEST_F(SystemAudioCapture, ListsEachPlayingApplicationOnceSortedByNameIgnoringCase) {
  fake->set_playback_streams(std::vector<os::PlaybackStream>{
      {1, "zoom", "zoom", 10},
      {2, "zoom", "Zoom Again", 11},  // the same program: its first stream's process counts
      {3, "firefox", std::nullopt, 20},
      {4, "firefox", "Firefox", 21},  // a later stream with a name is still taken
      {5, "com.apple.dockhelper", "Dock Helper", 30},
      {6, "org.com.apple.dock", "Contains Prefix", 31},
      {7, std::nullopt, "No Binary", 40},
      {8, "", "Empty Binary", 41},
      {9, "quote", "Say \"hi\" \\ there\n", 50},
      {10, "alpha", "alpha lower", 60},
      {11, "Zed", "Zed", 61},
  });
  ASSERT_EQ(getAudioAppsCount(), 6);
  std::vector<std::string> texts;
  for (int i = 0; i < 6; ++i) texts.push_back(take(getAudioAppAtIndex(i)));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       R"({"bundleId":"alpha","name":"alpha lower","processId":60})",
                       R"({"bundleId":"org.com.apple.dock","name":"Contains Prefix","processId":31})",
                       R"({"bundleId":"firefox","name":"Firefox","processId":21})",
                       R"({"bundleId":"quote","name":"Say \"hi\" \\ there\n","processId":50})",
                       R"({"bundleId":"Zed","name":"Zed","processId":61})",
                       R"({"bundleId":"zoom","name":"zoom","processId":10})",
                   }));
  EXPECT_EQ(take(getAudioAppAtIndex(-1)), "<null>");
  EXPECT_EQ(take(getAudioAppAtIndex(6)), "<null>");

  // An index reads the last list; only a count refreshes it.
  fake->set_playback_streams(std::nullopt);
  EXPECT_EQ(take(getAudioAppAtIndex(5)), R"({"bundleId":"zoom","name":"zoom","processId":10})");
  EXPECT_EQ(getAudioAppsCount(), 0);
  EXPECT_EQ(take(getAudioAppAtIndex(0)), "<null>");
}

TEST_F(SystemAudioCapture, AllSystemAudioArrivesAsSixteenBitMonoAtTheTapsRate) {
  fake->set_tap_format({os::SampleFormat::kFloat32, 2, true, 48000.0});
  ASSERT_EQ(startAllAudioCapture(Received::callback), 1);
  EXPECT_EQ(isCapturingAudio(), 1);
  EXPECT_TRUE(logged("[ProcessTap] Capture started"));
  auto spec = fake->last_capture_spec();
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->name, "TolvekAggregateDevice");
  EXPECT_EQ(spec->uid, "com.tolvek.aggregate.device");
  EXPECT_FALSE(fake->last_application_match());

  const float nan = std::nanf("");
  ASSERT_TRUE(play({0.5f, -0.5f, 0.5f, 0.5f, -1.0f, -1.0f, nan, nan, 2.0f, 2.0f}));
  EXPECT_EQ(Received::get().samples, (std::vector<std::int16_t>{0, 16383, -32767, 0, 32767}));
  EXPECT_EQ(Received::get().rates, std::vector<std::int32_t>{48000});

  stopAudioCapture();
  EXPECT_EQ(isCapturingAudio(), 0);
  EXPECT_TRUE(logged("[ProcessTap] Capture stopped"));
  EXPECT_EQ(fake->capture_devices_alive(), 0);
  EXPECT_EQ(fake->taps_alive(), 0);
  EXPECT_FALSE(play({0.5f, 0.5f}));
}

TEST_F(SystemAudioCapture, OneApplicationIsTappedByItsProcessAndProgram) {
  fake->set_playback_streams(std::vector<os::PlaybackStream>{{4, "mpv", "mpv Media Player", 77}});
  ASSERT_EQ(startAudioCapture("mpv", Received::callback), 1);
  auto match = fake->last_application_match();
  ASSERT_TRUE(match);
  EXPECT_EQ(match->pid, 77);
  EXPECT_EQ(match->binary, "mpv");

  EXPECT_EQ(startAudioCapture("not-running", Received::callback), 0);
  EXPECT_TRUE(logged("[SystemAudioCapture] App not found: not-running"));
  // The running capture was stopped before the look-up.
  EXPECT_EQ(isCapturingAudio(), 0);
  EXPECT_EQ(fake->capture_devices_alive(), 0);
}

TEST_F(SystemAudioCapture, ANullBundleIdChangesNothingAndAnEmptySlotDropsBuffers) {
  ASSERT_EQ(startAllAudioCapture(Received::callback), 1);
  clearLog();
  EXPECT_EQ(startAudioCapture(nullptr, otherCallback), 0);
  EXPECT_EQ(logLines(), std::vector<std::string>{"[SystemAudioCapture] No bundle ID provided"});
  EXPECT_EQ(isCapturingAudio(), 1);
  ASSERT_TRUE(play({0.5f}));
  EXPECT_EQ(Received::callCount(), 1);  // still the first start's callback

  ASSERT_EQ(startAllAudioCapture(nullptr), 1);
  ASSERT_TRUE(play({0.5f}));
  EXPECT_EQ(Received::callCount(), 1);
}

TEST_F(SystemAudioCapture, ASecondStartStopsTheFirstCompletely) {
  ASSERT_EQ(startAllAudioCapture(Received::callback), 1);
  clearLog();
  ASSERT_EQ(startAllAudioCapture(Received::callback), 1);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"[SystemAudioCapture] Already capturing, stopping first",
                                                  "[ProcessTap] Capture stopped", "[ProcessTap] Capture started"}));
  EXPECT_EQ(fake->capture_devices_alive(), 1);
  EXPECT_EQ(fake->taps_alive(), 1);
}

TEST_F(SystemAudioCapture, AFailedStepReleasesWhatTheStartMadeAndAnswersZero) {
  const std::pair<AudioStep, std::vector<std::string>> cases[] = {
      {AudioStep::kCreateTap, {"[ProcessTap] AudioHardwareCreateProcessTap failed: refused"}},
      {AudioStep::kTapFormat,
       {"[ProcessTap] AudioObjectGetPropertyData(kAudioTapPropertyFormat) failed: refused",
        "[ProcessTap] Failed to read tap format"}},
      {AudioStep::kCaptureDevice, {"[ProcessTap] AudioHardwareCreateAggregateDevice failed: refused"}},
      {AudioStep::kIoProc, {"[ProcessTap] AudioDeviceCreateIOProcID failed: refused"}},
      {AudioStep::kDeviceStart, {"[ProcessTap] AudioDeviceStart failed: refused"}},
  };
  for (const auto& [step, expected] : cases) {
    fake->clear_failures();
    fake->fail(step, "refused");
    clearLog();
    EXPECT_EQ(startAllAudioCapture(Received::callback), 0);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(isCapturingAudio(), 0);
    EXPECT_EQ(fake->taps_alive(), 0);
    EXPECT_EQ(fake->capture_devices_alive(), 0);
  }
  fake->clear_failures();
  clearLog();
  stopAudioCapture();
  EXPECT_EQ(logLines(), std::vector<std::string>{});  // nothing ran, nothing to say
}

TEST_F(SystemAudioCapture, WithoutProcessTapsNeitherStartRuns) {
  system_audio::set_process_tap_supported([] { return false; });
  fake->set_playback_streams(std::vector<os::PlaybackStream>{{4, "mpv", "mpv", 77}});
  EXPECT_EQ(startAllAudioCapture(Received::callback), 0);
  EXPECT_EQ(startAudioCapture("mpv", Received::callback), 0);
  EXPECT_EQ(logLines(), std::vector<std::string>(2, "[SystemAudioCapture] Process tap requires macOS 14.4+"));
  EXPECT_EQ(fake->taps_created(), 0);
}

TEST_F(SystemAudioCapture, AStartThatTimedOutNeverCapturesAfterwards) {
  system_audio::waits().start = 100ms;
  fake->pause_at(AudioStep::kCreateTap);
  EXPECT_EQ(startAllAudioCapture(Received::callback), 0);
  fake->resume();
  system_audio::drain();

  EXPECT_EQ(isCapturingAudio(), 0);
  EXPECT_EQ(fake->taps_created(), 1);  // it did finish, late
  EXPECT_EQ(fake->capture_devices_alive(), 0);
  EXPECT_FALSE(play({0.5f}));
  EXPECT_EQ(Received::callCount(), 0);
  EXPECT_TRUE(logged("[SystemAudioCapture] Start finished after its caller stopped waiting, stopping it"));

  // The module is not stuck: the next start runs as usual.
  system_audio::waits().start = 2000ms;
  EXPECT_EQ(startAllAudioCapture(Received::callback), 1);
  EXPECT_TRUE(play({0.5f}));
  EXPECT_EQ(Received::callCount(), 1);
}

TEST_F(SystemAudioCapture, NoBufferReachesTheCallerOnceTheStopReturns) {
  ASSERT_EQ(startAllAudioCapture(Received::callback), 1);
  std::atomic<bool> running{true};
  std::thread server([&] {
    std::vector<float> buffer(480, 0.25f);
    while (running) play(buffer);
  });
  while (Received::callCount() == 0) std::this_thread::yield();
  stopAudioCapture();
  int callsAtStop = Received::callCount();
  std::this_thread::sleep_for(20ms);
  running = false;
  server.join();
  EXPECT_EQ(Received::callCount(), callsAtStop);
}

}  // namespace
