// CPU cost of the microphone path (48 kHz stereo float buffers in, 16 kHz
// "mic-audio-data" events out, through the command table and the event hub)
// beside sox converting the same audio to 16 kHz mono 16-bit, both per hour
// of audio. The path should run at least 200 times faster than real time on
// one core.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <vector>

#include "framework/mock/mock_backend.h"
#include "host/audio/audio_capture.h"
#include "host/commands/dispatcher.h"
#include "host/manifest/app_config.h"
#include "os/sim/fake_audio.h"

extern char** environ;

namespace {

constexpr int kRate = 48000;
constexpr int kSeconds = 300;
constexpr int kBufferFrames = 480;  // 10 ms, as the device delivers
constexpr double kTarget = 200.0;

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Speech-like material: a few moving tones with noise, interleaved stereo.
std::vector<float> make_audio() {
  std::vector<float> audio(static_cast<std::size_t>(kRate) * kSeconds * 2);
  std::mt19937 random(42);
  std::normal_distribution<float> noise(0.0f, 0.02f);
  for (std::size_t f = 0; f < audio.size() / 2; ++f) {
    double t = static_cast<double>(f) / kRate;
    double voice = 0.3 * std::sin(2 * std::numbers::pi * (180 + 40 * std::sin(t)) * t) +
                   0.1 * std::sin(2 * std::numbers::pi * 2400 * t) + 0.05 * std::sin(2 * std::numbers::pi * 11000 * t);
    audio[2 * f] = static_cast<float>(voice) + noise(random);
    audio[2 * f + 1] = static_cast<float>(voice * 0.8) + noise(random);
  }
  return audio;
}

struct PathResult {
  double cpu_seconds = 0;
  std::size_t events = 0;
};

PathResult run_microphone_path(const std::vector<float>& audio) {
  auto fake = std::make_shared<os::sim::FakeAudioSystem>();
  fake->set_devices({{"mic", "Bench Mic", {os::SampleFormat::kFloat32, 2, kRate}}});
  fake->set_default_input("mic");
  os::use_audio_system(fake);

  auto mock = std::make_unique<fw::MockBackend>();
  fw::MockBackend* backend = mock.get();
  fw::AppBuilder builder;
  builder.invoke_handler(host::make_dispatcher());
  auto app = builder.build(host::build_app_config(), std::move(mock));
  if (!app) {
    std::fprintf(stderr, "cannot build the application: %s\n", app.error().c_str());
    std::exit(1);
  }
  backend->set_page_uri("main", "app://localhost/index.html");
  (void)backend->send("main", backend->message("plugin:event|listen", {{"event", "mic-audio-data"}}));
  (void)backend->send("main", backend->message("__ready__"));
  auto started = backend->send("main", backend->message("start_mic_capture"));
  if (!started) {
    std::fprintf(stderr, "start_mic_capture failed: %s\n", started.error().c_str());
    std::exit(1);
  }

  PathResult result;
  auto& scripts = backend->window("main")->scripts;
  const std::size_t step = kBufferFrames * 2;
  double begin = process_cpu_seconds();
  for (std::size_t at = 0; at + step <= audio.size(); at += step) {
    fake->deliver(audio.data() + at, step * sizeof(float));
    // The main loop hands each event to the page as the window would.
    backend->drain();
    result.events += scripts.size();
    scripts.clear();
  }
  result.cpu_seconds = process_cpu_seconds() - begin;
  host::audio::audio_capture(*app.value())->close();
  os::use_audio_system(nullptr);
  return result;
}

// CPU seconds sox spends converting the same audio, or a negative value.
double run_sox(const std::vector<float>& audio) {
  auto dir = std::filesystem::temp_directory_path() / ("tolvek-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto in = (dir / "in.raw").string(), out = (dir / "out.raw").string();
  std::ofstream(in, std::ios::binary)
      .write(reinterpret_cast<const char*>(audio.data()), static_cast<std::streamsize>(audio.size() * sizeof(float)));
  std::vector<std::string> args = {"sox", "-t", "raw", "-r", "48000", "-e", "floating-point", "-b", "32",
                                   "-c",  "2",  in,    "-t", "raw",   "-r", "16000",          "-e", "signed-integer",
                                   "-b",  "16", "-c",  "1",  out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  double seconds = -1;
  if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      seconds =
          usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return seconds;
}

}  // namespace

int main() {
  auto audio = make_audio();
  const double hours = kSeconds / 3600.0;
  auto path = run_microphone_path(audio);
  double sox = run_sox(audio);

  double path_per_hour = path.cpu_seconds / hours;
  std::printf(
      "audio: microphone path (48 kHz stereo float in, events out): %.2f s CPU per hour of audio, %.0fx real time (%zu "
      "events)\n",
      path_per_hour, 3600.0 / path_per_hour, path.events);
  if (sox > 0) {
    double sox_per_hour = sox / hours;
    std::printf(
        "audio: sox converting the same audio to 16 kHz:             %.2f s CPU per hour of audio, %.0fx real time\n",
        sox_per_hour, 3600.0 / sox_per_hour);
    std::printf("audio: microphone path CPU / sox CPU: %.2f\n", path_per_hour / sox_per_hour);
  } else {
    std::printf("audio: sox could not be run (scripts/install-deps.sh installs it)\n");
  }
  bool met = 3600.0 / path_per_hour >= kTarget;
  std::printf("audio: target %.0fx real time on one core: %s\n", kTarget, met ? "met" : "NOT met");
  return 0;
}
