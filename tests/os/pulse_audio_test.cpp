// The audio system on a real PulseAudio server, and the audio commands on
// top of it, end to end: tones in, 16 kHz events out.
#include <gtest/gtest.h>

#include <algorithm>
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
  EXPECT_FALSE(system->default_input_config({"no_such_source", std::nullopt, std::nullopt}));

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

TEST_F(PulseAudio, AMicrophoneOfAFormatThePipelineDoesNotReadRecordsAsFloat) {
  ASSERT_TRUE(daemon->add_microphone("tolvek_test_mic24", "Studio Microphone", "s24le", 44100, 1));
  auto config = system->default_input_config({"tolvek_test_mic24", std::nullopt, std::nullopt});
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->format, os::SampleFormat::kOther);

  EXPECT_EQ(base::dump_json(ok("start_mic_capture_device", {{"deviceId", "macos_mic_name:Studio Microphone"}})),
            R"({"deviceName":"Studio Microphone","usedFallback":false})");
  std::thread player([&] {
    EXPECT_TRUE(daemon->play(stereo_tone(440, test::PulseDaemon::kOutputRate, 1.5), "tolvek_test_mic24_feed"));
  });
  auto samples = test::samples_of(host->wait_for_samples("mic-audio-data", 20000), "mic-audio-data");
  player.join();
  EXPECT_GE(samples.size(), 20000u);
  EXPECT_NEAR(test::dominant_frequency(audible(samples)), 440.0, 2.0);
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

// How strong one frequency is in the samples (Goertzel), relative to their power.
double tone_share(const std::vector<std::int16_t>& samples, double frequency) {
  double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / 16000);
  double previous = 0, before = 0, energy = 0;
  for (auto sample : samples) {
    double current = sample + coefficient * previous - before;
    before = previous;
    previous = current;
    energy += double(sample) * sample;
  }
  double power = previous * previous + before * before - coefficient * previous * before;
  return energy == 0 ? 0 : power / (energy * static_cast<double>(samples.size()));
}

// System audio while a tone plays on `output` and another on the microphone.
std::vector<std::int16_t> system_audio_while_playing(test::PulseDaemon& daemon, test::AudioHost& host,
                                                     const std::string& output, double frequency) {
  host.wait_for_samples("system-audio-data", 1600);  // what came before
  std::thread mic([&] { daemon.feed_microphone(stereo_tone(440, test::PulseDaemon::kMicRate, 1.5)); });
  std::thread player(
      [&] { EXPECT_TRUE(daemon.play(stereo_tone(frequency, test::PulseDaemon::kOutputRate, 1.5), output)); });
  auto events = host.wait_for_samples("system-audio-data", 24000);
  mic.join();
  player.join();
  return audible(test::samples_of(events, "system-audio-data"));
}

// Unloads the module whose arguments hold `argument` (as "sink_name=out").
bool unload_module(test::PulseDaemon& daemon, const std::string& argument) {
  auto modules = daemon.pactl("list short modules");
  if (!modules) return false;
  auto at = modules->find(argument + " ");
  if (at == std::string::npos) return false;
  auto line = modules->rfind('\n', at);
  line = line == std::string::npos ? 0 : line + 1;
  return daemon.pactl("unload-module " + modules->substr(line, modules->find('\t', line) - line)).has_value();
}

// Unloads the null sink of that name.
bool unload_output(test::PulseDaemon& daemon, const std::string& name) {
  return unload_module(daemon, "sink_name=" + name);
}

TEST_F(PulseAudio, SystemAudioFollowsTheDefaultOutputAndNeverRecordsTheMicrophone) {
  ok("start_mic_capture");
  ok("start_all_audio_capture");
  host->wait_for_samples("system-audio-data", 1600);

  // A headset comes and becomes the default output while the recording runs.
  ASSERT_TRUE(daemon->pactl("load-module module-null-sink sink_name=tolvek_test_headset rate=48000"));
  ASSERT_TRUE(daemon->pactl("set-default-sink tolvek_test_headset"));
  auto heard = system_audio_while_playing(*daemon, *host, "tolvek_test_headset", 1000);
  EXPECT_GT(tone_share(heard, 1000), 0.05);

  // The first output goes away: the server may not move the capture onto the
  // microphone; the headset is what is heard.
  ASSERT_TRUE(unload_output(*daemon, "tolvek_test_out"));
  heard = system_audio_while_playing(*daemon, *host, "tolvek_test_headset", 700);
  EXPECT_GT(tone_share(heard, 700), 0.05);
  EXPECT_LT(tone_share(heard, 440), 0.01);

  // Paused, a change of output, resumed: the output of now.
  ok("stop_audio_capture");
  ASSERT_TRUE(daemon->pactl("load-module module-null-sink sink_name=tolvek_test_hdmi rate=32000"));
  ASSERT_TRUE(daemon->pactl("set-default-sink tolvek_test_hdmi"));
  ok("start_all_audio_capture");
  heard = system_audio_while_playing(*daemon, *host, "tolvek_test_hdmi", 1200);
  EXPECT_GT(tone_share(heard, 1200), 0.05);

  // The output recorded now goes away: the server ends the capture, which
  // starts again on the output the server takes as default next.
  ASSERT_TRUE(unload_output(*daemon, "tolvek_test_hdmi"));
  heard = system_audio_while_playing(*daemon, *host, "tolvek_test_headset", 900);
  EXPECT_GT(tone_share(heard, 900), 0.05);
  EXPECT_LT(tone_share(heard, 440), 0.01);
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

// The capture notices, as "event source [reason|deviceName]".
std::vector<std::string> capture_notices(const std::vector<test::AudioEvent>& events) {
  std::vector<std::string> notices;
  for (const auto& event : events) {
    if (event.name.rfind("audio-capture-", 0) != 0) continue;
    std::string notice = event.name + " " + event.payload["source"].get<std::string>();
    for (const char* detail : {"reason", "deviceName"})
      if (event.payload.contains(detail)) notice += " " + event.payload[detail].get<std::string>();
    notices.push_back(notice);
  }
  return notices;
}

TEST_F(PulseAudio, ACaptureLostWithTheServerIsReportedAndRecordsAgainWhenItIsBack) {
  ok("start_mic_capture");
  ok("start_all_audio_capture");
  host->wait_for_samples("system-audio-data", 1600);
  testing::internal::CaptureStderr();
  daemon->kill_server();
  std::vector<test::AudioEvent> events;
  auto lost = [&] {
    auto notices = capture_notices(events);
    return std::count(notices.begin(), notices.end(), "audio-capture-lost microphone") == 1 &&
           std::count(notices.begin(), notices.end(), "audio-capture-lost system") == 1;
  };
  for (int i = 0; i < 250 && !lost(); ++i) {
    auto more = host->wait_for_samples("audio-capture-lost", 1, std::chrono::milliseconds(20));
    events.insert(events.end(), more.begin(), more.end());
  }
  ASSERT_TRUE(lost()) << testing::PrintToString(capture_notices(events));
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(true));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[MicCapture] Capture lost: the sound server went away"), std::string::npos) << err;

  ASSERT_TRUE(daemon->restart());
  auto restored = [&] {
    auto notices = capture_notices(events);
    return std::count(notices.begin(), notices.end(), "audio-capture-restored microphone") == 1 &&
           std::count(notices.begin(), notices.end(), "audio-capture-restored system") == 1;
  };
  for (int i = 0; i < 500 && !restored(); ++i) {
    auto more = host->wait_for_samples("audio-capture-restored", 1, std::chrono::milliseconds(20));
    events.insert(events.end(), more.begin(), more.end());
  }
  ASSERT_TRUE(restored()) << testing::PrintToString(capture_notices(events));

  // Both record on the server that came back.
  ASSERT_TRUE(daemon->feed_microphone(stereo_tone(440, test::PulseDaemon::kMicRate, 1.0)));
  auto mic = test::samples_of(host->wait_for_samples("mic-audio-data", 15600), "mic-audio-data");
  EXPECT_NEAR(test::dominant_frequency(audible(mic)), 440.0, 2.0);
  std::thread player([&] { EXPECT_TRUE(daemon->play(stereo_tone(1000, test::PulseDaemon::kOutputRate, 1.0))); });
  auto system_audio = host->wait_for_samples("system-audio-data", 24000);
  player.join();
  EXPECT_GT(tone_share(audible(test::samples_of(system_audio, "system-audio-data")), 1000), 0.05);
}

// The microphone's audio and notices while a tone plays on an output.
std::vector<test::AudioEvent> microphone_while_playing(test::PulseDaemon& daemon, test::AudioHost& host,
                                                       const std::string& output, double frequency) {
  std::vector<test::AudioEvent> events;
  std::thread player(
      [&] { EXPECT_TRUE(daemon.play(stereo_tone(frequency, test::PulseDaemon::kOutputRate, 1.5), output)); });
  auto begin = Clock::now();
  while (Clock::now() - begin < std::chrono::milliseconds(1800)) {
    auto more = host.wait_for_samples("mic-audio-data", 1, std::chrono::milliseconds(50));
    events.insert(events.end(), more.begin(), more.end());
  }
  player.join();
  return events;
}

// How much of the microphone's audio is the tone played on an output once the
// stream has come to it: played again until heard, since a stream moved to a
// new source starts when the machine gets round to it.
double share_once_heard(test::PulseDaemon& daemon, test::AudioHost& host, const std::string& output, double frequency) {
  double share = 0;
  for (int attempt = 0; attempt < 20 && share <= 0.05; ++attempt)
    share = tone_share(
        audible(test::samples_of(microphone_while_playing(daemon, host, output, frequency), "mic-audio-data")),
        frequency);
  return share;
}

// Waits until the notices end with `last`; gives every event seen.
std::vector<test::AudioEvent> wait_for_notice(test::AudioHost& host, const std::string& last) {
  std::vector<test::AudioEvent> events;
  for (int i = 0; i < 500; ++i) {
    auto more = host.wait_for_samples("audio-capture-", 1, std::chrono::milliseconds(20));
    events.insert(events.end(), more.begin(), more.end());
    auto notices = capture_notices(events);
    if (!notices.empty() && notices.back() == last) break;
  }
  return events;
}

TEST_F(PulseAudio, AnUnpluggedMicrophoneIsNeverReplacedByTheSpeakersAndTheRecordingFollowsTheNextOne) {
  ok("start_mic_capture");
  ASSERT_TRUE(daemon->feed_microphone(stereo_tone(440, test::PulseDaemon::kMicRate, 0.5)));
  host->wait_for_samples("mic-audio-data", 7000);

  // The only microphone goes: the server would move the stream onto the
  // speakers' monitor, the other party's voice. It is said, and nothing
  // is recorded while a tone plays on the speakers.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(unload_module(*daemon, "source_name=tolvek_test_mic"));
  auto events = wait_for_notice(*host, "audio-capture-lost microphone microphone-disconnected");
  EXPECT_EQ(capture_notices(events), std::vector<std::string>{"audio-capture-lost microphone microphone-disconnected"});
  auto heard = test::samples_of(microphone_while_playing(*daemon, *host, "tolvek_test_out", 1000), "mic-audio-data");
  EXPECT_TRUE(audible(heard).empty()) << "the speakers' tone reached the microphone: " << tone_share(heard, 1000);
  EXPECT_EQ(ok("is_mic_capturing"), base::Json(true));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[MicCapture] microphone disconnected"), std::string::npos) << err;

  // A microphone comes: the recording follows it, says so, and records it.
  ASSERT_TRUE(daemon->add_microphone("tolvek_test_usb", "USB Microphone", "float32le", 48000, 2));
  events = wait_for_notice(*host, "audio-capture-restored microphone USB Microphone");
  EXPECT_EQ(capture_notices(events), std::vector<std::string>{"audio-capture-restored microphone USB Microphone"});
  EXPECT_GT(share_once_heard(*daemon, *host, "tolvek_test_usb_feed", 700), 0.05);

  // With a second one there, the one recorded goes: the recording goes over
  // to the one the server takes as default next, and says so. Whether it
  // first says the microphone went depends on which the watcher sees first,
  // the source leaving or the new default; nothing else may be said.
  ASSERT_TRUE(daemon->add_microphone("tolvek_test_headset", "Headset Microphone", "s16le", 44100, 1));
  ASSERT_TRUE(unload_module(*daemon, "source_name=tolvek_test_usb"));
  events = wait_for_notice(*host, "audio-capture-restored microphone Headset Microphone");
  const std::vector<std::string> said_lost{"audio-capture-lost microphone microphone-disconnected",
                                           "audio-capture-restored microphone Headset Microphone"};
  const std::vector<std::string> went_straight{"audio-capture-restored microphone Headset Microphone"};
  auto notices = capture_notices(events);
  EXPECT_TRUE(notices == said_lost || notices == went_straight) << testing::PrintToString(notices);
  EXPECT_GT(share_once_heard(*daemon, *host, "tolvek_test_headset_feed", 900), 0.05);
}

TEST(PulseAudioAbsent, EveryCommandAnswersWithoutAServer) {
  setenv("PULSE_SERVER", "unix:/nonexistent/tolvek/native", 1);
  os::use_audio_system(os::make_pulse_audio_system());
  {
    test::AudioHost host;
    EXPECT_EQ(host.call("list_mic_devices").value(), base::Json::array());
    EXPECT_EQ(host.call("get_default_output_device").value(), base::Json(nullptr));
    EXPECT_EQ(host.call("start_mic_capture").error(), "The sound system is not running");
    EXPECT_EQ(host.call("start_mic_capture_device", {{"deviceId", "macos_mic_name:Test Microphone"}}).error(),
              "The sound system is not running");
    auto tap = host.call("start_all_audio_capture");
    ASSERT_FALSE(tap);
    EXPECT_EQ(tap.error().rfind("Tap creation failed: ", 0), 0u) << tap.error();
    EXPECT_EQ(host.call("is_capturing_audio").value(), base::Json(false));
  }
  os::use_audio_system(nullptr);
  unsetenv("PULSE_SERVER");
}

}  // namespace
