// The audio-activity monitor: its switched-off entries, and the output
// stage's sound episodes and application checks on a manual clock.
#include <cmath>
#include <vector>

#include "modules/system_audio/audio_monitor.h"
#include "modules/system_audio/audio_monitor_output.h"
#include "os/sim/sim_desktop.h"
#include "system_audio_fixture.h"

namespace {

using system_audio::AudioMonitorOutput;
using system_audio::SampleBuffer;
using system_audio_test::SystemAudioModule;

void detected(const char*, const char*) {}

TEST_F(SystemAudioModule, MonitoringStaysSwitchedOff) {
  EXPECT_EQ(startAudioMonitoring(nullptr), 0);
  EXPECT_EQ(startAudioMonitoring(detected), 0);
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            "[AudioMonitor] No callback provided",
                            "[AudioMonitor] Monitoring disabled to avoid screen recording permission",
                        }));
  EXPECT_EQ(isMonitoringAudio(), 0);
  clearLog();
  stopAudioMonitoring();
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(system_audio::WHITELISTED_APPS.size(), 21u);
  EXPECT_EQ(system_audio::WHITELISTED_APPS.front(), "us.zoom.xos");
}

class MonitorOutput : public testing::Test {
 protected:
  std::unique_ptr<AudioMonitorOutput> stage(std::set<std::string> watched = {"us.zoom.xos"}, double cooldown = 5.0) {
    system_audio::MonitorEnvironment environment;
    environment.now = [this] { return now; };
    environment.apps = [this]() -> os::RunningApps& { return desktop; };
    environment.run_check = [this](std::function<void()> check) {
      ++checks;
      check();
    };
    environment.post_report = [](std::function<void()> report) { report(); };
    return std::make_unique<AudioMonitorOutput>(
        std::move(watched), 0.01f, cooldown,
        [this](const std::string& id, const std::string& name) { reports.emplace_back(id, name); }, environment);
  }
  void buffer(AudioMonitorOutput& output, double at, float value,
              os::SampleFormat format = os::SampleFormat::kFloat32) {
    now = at;
    std::vector<float> samples(256, value);
    output.on_buffer(SampleBuffer{samples.data(), samples.size() * sizeof(float), format, 1, 48000});
  }

  double now = 1000.0;
  int checks = 0;
  os::sim::SimDesktop desktop;
  std::vector<std::pair<std::string, std::string>> reports;
};

TEST(MonitorLevel, IsTheRootMeanSquareOfFloatBuffersOnly) {
  std::vector<float> samples = {0.3f, -0.4f, 0.3f, -0.4f};
  EXPECT_NEAR(system_audio::buffer_level({samples.data(), 16, os::SampleFormat::kFloat32, 1, 48000}), std::sqrt(0.125f),
              1e-6);
  EXPECT_EQ(system_audio::buffer_level({samples.data(), 16, os::SampleFormat::kInt16, 1, 48000}), 0.0f);
  EXPECT_EQ(system_audio::buffer_level({samples.data(), 3, os::SampleFormat::kFloat32, 1, 48000}), 0.0f);
}

TEST_F(MonitorOutput, AnEpisodeTriggersOnceAtFiveSecondsAndEndsAfterTwoQuietSeconds) {
  auto output = stage();
  struct Step {
    double at;
    float value;
    bool sounding;
    int checks;
  };
  const Step steps[] = {
      {0.0, 0.5f, true, 0},    {4.9, 0.5f, true, 0},  {5.0, 0.5f, true, 1},  // exactly 5 s of sound
      {6.0, 0.0f, true, 1},    {7.0, 0.0f, true, 1},   // exactly 2 s after the last loud one: kept
      {9.0, 0.5f, true, 1},    {60.0, 0.5f, true, 1},  // minutes of sound start no second check
      {62.0, 0.0f, true, 1},                           // no buffers in between: a pause ends nothing
      {62.01, 0.0f, false, 1}, {63.0, 0.5f, true, 1}, {68.0, 0.5f, true, 2},
  };
  for (const auto& step : steps) {
    buffer(*output, 1000.0 + step.at, step.value);
    EXPECT_EQ(output->audioStartTime().has_value(), step.sounding) << step.at;
    EXPECT_EQ(checks, step.checks) << step.at;
  }
}

TEST_F(MonitorOutput, SixteenBitSoundAndUnreadableBuffersNeverStartAnEpisode) {
  auto output = stage();
  buffer(*output, 1000.0, 0.5f, os::SampleFormat::kInt16);
  output->on_buffer(SampleBuffer{nullptr, 64, os::SampleFormat::kFloat32, 1, 48000});
  EXPECT_FALSE(output->audioStartTime());
}

TEST_F(MonitorOutput, TheFrontmostWatchedApplicationComesFirstAndEachHasACooldown) {
  desktop.add_app("com.hnc.Discord", "Discord");
  desktop.add_app("com.google.Chrome", "Chrome");
  desktop.add_app("us.zoom.xos", "", /*active=*/true);
  auto output = stage({"us.zoom.xos", "com.hnc.Discord", "com.google.Chrome"}, 60.0);
  // Each episode checks once, 5 s in, and ends 2.5 s later.
  auto episode = [&](double start) {
    buffer(*output, start, 0.5f);
    buffer(*output, start + 5.0, 0.5f);
    buffer(*output, start + 7.5, 0.0f);
  };
  episode(1000.0);  // the frontmost one, though listed last; no name of its own
  episode(1010.0);  // it is within its cooldown and hides the others
  desktop.bring_to_front("com.example.editor");
  episode(1020.0);  // none in front: the first listed
  episode(1030.0);  // the next one while the first is within its cooldown
  episode(1040.0);  // all within their cooldown
  EXPECT_EQ(checks, 5);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{
                         {"us.zoom.xos", "Unknown"}, {"com.hnc.Discord", "Discord"}, {"com.google.Chrome", "Chrome"}}));
}

}  // namespace
