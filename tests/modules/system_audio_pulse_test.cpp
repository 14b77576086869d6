// The system-audio module against a PulseAudio server of the test's own: two
// players with tones of their own, a null output and a pipe microphone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <thread>

#include "system_audio_fixture.h"
#include "tests/support/private_pulse_server.h"
#include "tests/support/scoped_env.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using system_audio_test::Received;
using system_audio_test::take;
using testing_support::PrivatePulseServer;
using testing_support::ScopedEnv;
using testing_support::TempDir;

constexpr int kRate = 48000;

std::vector<float> stereoTone(double frequency, double seconds) {
  std::vector<float> out;
  for (int frame = 0; frame < static_cast<int>(kRate * seconds); ++frame) {
    float value = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * frame / kRate));
    out.push_back(value);
    out.push_back(value);
  }
  return out;
}

// Power of one frequency in the samples (Goertzel), per sample.
double powerAt(const std::vector<std::int16_t>& samples, double frequency, int rate) {
  double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
  double previous = 0, beforePrevious = 0;
  for (auto sample : samples) {
    double current = sample / 32768.0 + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
  return power / static_cast<double>(samples.size() * samples.size());
}

// Runs a program to its end; its exit status, or -1.
int run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Rising zero crossings per second.
double dominantFrequency(const std::vector<std::int16_t>& samples, int rate) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit = 10s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::vector<std::int16_t> receivedSamples() {
  auto& received = Received::get();
  std::lock_guard lock(received.mutex);
  return received.samples;
}

class SystemAudioOnPulse : public testing::Test {
 protected:
  void SetUp() override {
    env.set("HOME", home.path().string());
    env.set("XDG_CONFIG_HOME", home / "config");
    env.set("PULSE_RUNTIME_PATH", home / "runtime");
    server = PrivatePulseServer::start(
        {"module-null-sink sink_name=test_out rate=48000 channels=2 sink_properties=device.description=Speakers",
         "module-null-sink sink_name=test_other rate=48000 channels=2",
         "module-pipe-source source_name=test_mic file=" + (home / "mic.fifo") +
             " format=float32le rate=48000 channels=2 source_properties=device.description=TestMicrophone"});
    ASSERT_TRUE(server) << "a private PulseAudio server is needed (scripts/install-deps.sh installs it)";
    env.set("PULSE_SERVER", server->address());
    os::use_audio_system(os::make_pulse_audio_system());
    Received::get().clear();
  }
  void TearDown() override {
    stopAudioCapture();
    stopMicCapture();
    for (pid_t player : players) {
      kill(player, SIGTERM);
      waitpid(player, nullptr, 0);
    }
    os::use_audio_system(nullptr);
    server.reset();
  }

  // A player of its own program name and application name, playing the
  // tone for as long as the test runs.
  void play(double frequency, const std::string& program, const std::string& name) {
    std::string file = home / (program + ".raw");
    auto tone = stereoTone(frequency, 30.0);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size() * sizeof(float)));
    std::vector<std::string> args = {"pacat", "--playback", "--raw", "--format=float32le", "--rate=48000",
                                     "--channels=2",
                                     // Small buffers, so the null output renders (and its monitors
                                     // deliver) in small steps rather than seconds at a time.
                                     "--latency-msec=100", "--property=application.process.binary=" + program,
                                     "--property=application.name=" + name};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, file.c_str(), O_RDONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, "pacat", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(failed, 0) << "pacat is needed (pulseaudio-utils)";
    players.push_back(pid);
  }

  // About `seconds` of captured sound, once the first buffers have passed.
  std::vector<std::int16_t> capture(double seconds, int rate) {
    EXPECT_TRUE(waitFor([] { return Received::callCount() > 0; })) << "nothing arrived";
    std::this_thread::sleep_for(300ms);  // let the stream settle
    Received::get().clear();
    auto wanted = static_cast<std::size_t>(seconds * rate);
    EXPECT_TRUE(waitFor([&] { return receivedSamples().size() >= wanted; }));
    return receivedSamples();
  }

  TempDir home;
  ScopedEnv env;
  std::unique_ptr<PrivatePulseServer> server;
  std::vector<pid_t> players;
};

TEST_F(SystemAudioOnPulse, OneApplicationGivesOnlyItsToneAndAllSystemAudioGivesBoth) {
  play(440, "tone-low", "Low Tone");
  play(1000, "tone-high", "High Tone");
  ASSERT_TRUE(waitFor([] { return getAudioAppsCount() == 2; })) << "the players did not show up";
  EXPECT_EQ(take(getAudioAppAtIndex(0)).find(R"({"bundleId":"tone-high","name":"High Tone","processId":)"), 0u);
  EXPECT_EQ(take(getAudioAppAtIndex(1)).find(R"({"bundleId":"tone-low","name":"Low Tone","processId":)"), 0u);

  ASSERT_EQ(startAudioCapture("tone-low", Received::callback), 1);
  auto low = capture(0.5, kRate);
  EXPECT_EQ(Received::get().rates.back(), kRate);
  EXPECT_GT(powerAt(low, 440, kRate), 1000 * powerAt(low, 1000, kRate));
  EXPECT_GT(powerAt(low, 440, kRate), 0.002);  // a full tone gives 0.04; a busy machine drops some

  // Moved to another output, the application is still heard.
  auto streams = os::audio_system()->playback_streams().value_or(std::vector<os::PlaybackStream>{});
  auto player = std::find_if(streams.begin(), streams.end(), [](auto& s) { return s.binary == "tone-low"; });
  ASSERT_NE(player, streams.end());
  ASSERT_EQ(run({"pactl", "move-sink-input", std::to_string(player->index), "test_other"}), 0);
  Received::get().clear();
  auto moved = capture(0.5, kRate);
  EXPECT_GT(powerAt(moved, 440, kRate), 0.002);
  EXPECT_GT(powerAt(moved, 440, kRate), 1000 * powerAt(moved, 1000, kRate));
  ASSERT_EQ(run({"pactl", "move-sink-input", std::to_string(player->index), "test_out"}), 0);

  ASSERT_EQ(startAllAudioCapture(Received::callback), 1);
  auto both = capture(0.5, kRate);
  double ratio = powerAt(both, 440, kRate) / powerAt(both, 1000, kRate);
  EXPECT_GT(ratio, 0.2);
  EXPECT_LT(ratio, 5.0);
  EXPECT_GT(powerAt(both, 1000, kRate), 0.002);

  stopAudioCapture();
  EXPECT_EQ(isCapturingAudio(), 0);
}

TEST_F(SystemAudioOnPulse, TheMicrophoneEntryGivesSixteenThousandSamplesASecondOfTheTone) {
  ASSERT_EQ(getMicDevicesCount(), 1);  // the output's monitor is no microphone
  auto entry = take(getMicDeviceAtIndex(0));
  auto id = entry.substr(7, entry.find('"', 7) - 7);
  EXPECT_EQ(entry, R"({"id":")" + id + R"(","name":"TestMicrophone","isDefault":true})");

  ASSERT_EQ(startMicCapture(id.c_str(), Received::callback), 1);
  int fifo = ::open((home / "mic.fifo").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fifo, 0);
  auto tone = stereoTone(440, 3.0);
  ASSERT_EQ(::write(fifo, tone.data(), tone.size() * sizeof(float)), static_cast<ssize_t>(tone.size() * sizeof(float)));
  ::close(fifo);

  // 3 s of tone: 48,000 samples, less the last part buffer and the filter's delay.
  ASSERT_TRUE(waitFor([] { return receivedSamples().size() >= 43000; }));
  std::this_thread::sleep_for(300ms);
  auto samples = receivedSamples();
  EXPECT_LE(samples.size(), 48000u);
  EXPECT_EQ(Received::get().rates.front(), 16000);
  std::vector<std::int16_t> middle(samples.begin() + 4000, samples.begin() + 36000);
  EXPECT_NEAR(dominantFrequency(middle, 16000), 440.0, 2.0);
}

}  // namespace
