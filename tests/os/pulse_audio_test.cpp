// The audio system on a real PulseAudio server, and the audio commands on
// top of it, end to end: tones in, 16 kHz events out.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "audio_test_support.h"
#include "host/audio/audio_commands.h"
#include "os/audio.h"
#include "pulse_daemon.h"

namespace {

using base::Json;
using Clock = std::chrono::steady_clock;

std::vector<float> stereo_tone(double frequency, int rate, double seconds, float amplitude = 0.5f) {
  auto frames = static_cast<std::size_t>(rate * seconds);
  std::vector<float> out(frames * 2);
  for (std::size_t f = 0; f < frames; ++f)
    out[2 * f] = out[2 * f + 1] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * f / rate));
  return out;
}

// The stretch of samples louder than silence.
std::vector<std::int16_t> audible(const std::vector<std::int16_t>& samples) {
  std::size_t first = samples.size(), last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::abs(samples[i]) > 2000) {
      first = std::min(first, i);
      last = i;
    }
  if (first >= last) return {};
  return {samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(last)};
}

class PulseAudio : public testing::Test {
 protected:
  void SetUp() override {
    daemon = test::PulseDaemon::start();
    ASSERT_TRUE(daemon) << "a private PulseAudio server is needed (scripts/install-deps.sh installs it)";
    system = os::make_pulse_audio_system();
    os::use_audio_system(system);
    host = std::make_unique<test::AudioHost>();
  }
  void TearDown() override {
    host.reset();
    os::use_audio_system(nullptr);
    system.reset();
    daemon.reset();
  }

  base::Json ok(const std::string& command, const base::Json& args = base::Json::object()) {
    auto reply = host->call(command, args);
    EXPECT_TRUE(reply) << command << ": " << reply.error();
    return reply ? reply.value() : base::Json();
  }

  std::unique_ptr<test::PulseDaemon> daemon;
  std::shared_ptr<os::AudioSystem> system;
  std::unique_ptr<test::AudioHost> host;
};

TEST_F(PulseAudio, NamesDevicesDefaultsAndTheMicrophonesFormat) {
  auto devices = system->input_devices();
  ASSERT_TRUE(devices);
  ASSERT_EQ(devices->size(), 1u);  // the output's monitor is not a microphone
  EXPECT_EQ(devices->at(0).key, "tolvek_test_mic");
  EXPECT_EQ(devices->at(0).name, "Test Microphone");
  auto input = system->default_input_device();
  ASSERT_TRUE(input);
  EXPECT_EQ(input->key, "tolvek_test_mic");
  EXPECT_EQ(system->default_output_device_name(), "Test Speakers");
  auto config = system->default_input_config(*input);
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->format, os::SampleFormat::kFloat32);
  EXPECT_EQ(config->channels, 2);
  EXPECT_EQ(config->sample_rate, 48000u);
  EXPECT_FALSE(system->default_input_config({"no_such_source", std::nullopt}));

  EXPECT_EQ(
      ok("list_mic_devices"),
      base::Json::parse(R"([{"id":"macos_mic_name:Test Microphone","name":"Test Microphone","isDefault":true}])"));
  EXPECT_EQ(ok("get_default_output_device"), base::Json("Test Speakers"));
}

TEST_F(PulseAudio, TheTapIsAMonoFloatCaptureOfTheDefaultOutput) {
  auto tap = system->create_system_tap();
  ASSERT_TRUE(tap) << tap.error();
  EXPECT_EQ(tap.value()->uid(), "tolvek_test_out.monitor");
  auto format = tap.value()->format();
  ASSERT_TRUE(format) << format.error();
  EXPECT_EQ(format->format, os::SampleFormat::kFloat32);
  EXPECT_EQ(format->channels, 1u);
  EXPECT_EQ(format->sample_rate, 44100.0);
}

TEST_F(PulseAudio, AFortyEightKilohertzStereoToneArrivesAsMicAudioAtSixteenKilohertz) {
  EXPECT_EQ(base::dump_json(ok("start_mic_capture_device", {{"deviceId", "macos_mic_name:Test Microphone"}})),
            R"({"deviceName":"Test Microphone","usedFallback":false})");
  ASSERT_TRUE(daemon->feed_microphone(stereo_tone(440, test::PulseDaemon::kMicRate, 1.0)));
  auto events = host->wait_for_samples("mic-audio-data", 15600);
  auto samples = test::samples_of(events, "mic-audio-data");
  EXPECT_GE(samples.size(), 15600u);
  EXPECT_LE(samples.size(), 16000u);
  EXPECT_NEAR(test::dominant_frequency(audible(samples)), 440.0, 2.0);
  for (const auto& event : events) EXPECT_EQ(event.payload["sample_rate"], base::Json(16000));
  ok("stop_mic_capture");
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(false));
}

TEST_F(PulseAudio, ATonePlayedOnTheOutputArrivesAsSystemAudioAtSixteenKilohertz) {
  EXPECT_EQ(ok("start_all_audio_capture"), base::Json(nullptr));
  EXPECT_EQ(ok("is_capturing_audio"), base::Json(true));
  host->wait_for_samples("system-audio-data", 1600);  // running

  // The output runs on its own clock, silent or not: bytes per second of
  // events follow it.
  std::thread player([&] { EXPECT_TRUE(daemon->play(stereo_tone(440, test::PulseDaemon::kOutputRate, 2.0))); });
  auto begin = Clock::now();
  std::vector<test::AudioEvent> events;
  while (Clock::now() - begin < std::chrono::milliseconds(2500)) {
    auto more = host->wait_for_samples("system-audio-data", 1, std::chrono::milliseconds(50));
    events.insert(events.end(), more.begin(), more.end());
  }
  double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  player.join();

  std::size_t bytes = 0;
  for (const auto& event : events) bytes += event.payload["length"].get<std::size_t>();
  EXPECT_NEAR(bytes / seconds, 32000.0, 3200.0);
  auto tone = audible(test::samples_of(events, "system-audio-data"));
  EXPECT_GT(tone.size(), 16000u);
  EXPECT_NEAR(test::dominant_frequency(tone), 440.0, 2.0);

  // Paused: nothing more arrives; resumed: it does again.
  ok("stop_audio_capture");
  host->wait_for_samples("system-audio-data", 1, std::chrono::milliseconds(100));
  EXPECT_TRUE(host->wait_for_samples("system-audio-data", 1, std::chrono::milliseconds(300)).empty());
  ok("start_all_audio_capture");
  EXPECT_FALSE(host->wait_for_samples("system-audio-data", 1600).empty());
}

TEST_F(PulseAudio, ALostServerIsReportedAsAStreamErrorAndTheStreamKept) {
  ok("start_mic_capture");
  ok("start_all_audio_capture");
  testing::internal::CaptureStderr();
  daemon->kill_server();
  std::string err;
  for (int i = 0; i < 100 && err.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    err = testing::internal::GetCapturedStderr();
    if (err.empty()) testing::internal::CaptureStderr();
  }
  EXPECT_EQ(err.rfind("[MicCapture] stream error: ", 0), 0u) << err;
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(true));
  // The lost capture is not reused (once its connection has noticed): a start
  // tries to make a new one.
  auto tap = host->call("start_all_audio_capture");
  for (int i = 0; i < 100 && tap; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    tap = host->call("start_all_audio_capture");
  }
  ASSERT_FALSE(tap);
  EXPECT_EQ(tap.error().rfind("Tap creation failed: ", 0), 0u) << tap.error();
  EXPECT_EQ(ok("is_capturing_audio"), base::Json(false));
}

TEST(PulseAudioAbsent, EveryCommandAnswersWithoutAServer) {
  setenv("PULSE_SERVER", "unix:/nonexistent/tolvek/native", 1);
  os::use_audio_system(os::make_pulse_audio_system());
  {
    test::AudioHost host;
    EXPECT_EQ(host.call("list_mic_devices").value(), base::Json::array());
    EXPECT_EQ(host.call("get_default_output_device").value(), base::Json(nullptr));
    EXPECT_EQ(host.call("start_mic_capture").error(), "No microphone device available");
    auto tap = host.call("start_all_audio_capture");
    ASSERT_FALSE(tap);
    EXPECT_EQ(tap.error().rfind("Tap creation failed: ", 0), 0u) << tap.error();
    EXPECT_EQ(host.call("is_capturing_audio").value(), base::Json(false));
  }
  os::use_audio_system(nullptr);
  unsetenv("PULSE_SERVER");
}

}  // namespace
