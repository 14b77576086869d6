#include "pulse_daemon.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "os/audio.h"

extern char** environ;

namespace test {
namespace {

// The current environment with some entries replaced.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    bool replaced = false;
    for (const auto& [name, value] : changes) replaced = replaced || entry.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// Starts a program with stdin from in_fd (or /dev/null) and stdout to /dev/null.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env, int in_fd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto args = pointers(argv);
  auto envp = pointers(env);
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(failed));
    return -1;
  }
  return pid;
}

bool write_all(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<PulseDaemon> PulseDaemon::start() {
  // A server the test ends leaves its microphone's FIFO without a reader.
  signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<PulseDaemon> daemon(new PulseDaemon());
  const std::string& dir = daemon->dir_;
  std::filesystem::create_directories(dir + "/state");
  std::ofstream(dir + "/client.conf") << "autospawn = no\n";
  std::ofstream(dir + "/server.pa") << "load-module module-native-protocol-unix socket=" << dir
                                    << "/native auth-anonymous=1\n"
                                    << "load-module module-null-sink sink_name=tolvek_test_out rate=" << kOutputRate
                                    << " channels=2 sink_properties='device.description=\"Test Speakers\"'\n"
                                    << "load-module module-pipe-source source_name=tolvek_test_mic file=" << dir
                                    << "/mic.fifo format=float32le rate=" << kMicRate
                                    << " channels=2 source_properties='device.description=\"Test Microphone\"'\n"
                                    << "set-default-sink tolvek_test_out\n"
                                    << "set-default-source tolvek_test_mic\n";

  setenv("PULSE_SERVER", ("unix:" + dir + "/native").c_str(), 1);
  setenv("PULSE_COOKIE", (dir + "/cookie").c_str(), 1);
  setenv("PULSE_CLIENTCONFIG", (dir + "/client.conf").c_str(), 1);
  if (!daemon->launch()) return nullptr;
  return daemon;
}

bool PulseDaemon::launch() {
  const std::string& dir = dir_;
  // Nothing of the user's own session is read or written: every path points here.
  auto env = environment_with({{"HOME", dir},
                               {"XDG_RUNTIME_DIR", dir},
                               {"XDG_CONFIG_HOME", dir},
                               {"PULSE_RUNTIME_PATH", dir + "/run"},
                               {"PULSE_STATE_PATH", dir + "/state"},
                               // Servers of parallel tests would fight over one bus name.
                               {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                               {"DISPLAY", ""}});
  pid_ = spawn({"pulseaudio", "-n", "-F", dir + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
                "--use-pid-file=no", "--disallow-exit", "--log-target=stderr", "--log-level=error"},
               env);
  if (pid_ < 0) return false;

  auto system = os::make_pulse_audio_system();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!system->default_output_device_name()) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      std::fprintf(stderr, "pulseaudio exited during start-up\n");
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "pulseaudio did not answer in time\n");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  fifo_ = ::open((dir + "/mic.fifo").c_str(), O_WRONLY | O_CLOEXEC);
  if (fifo_ < 0) std::fprintf(stderr, "cannot open the microphone's FIFO: %s\n", std::strerror(errno));
  return fifo_ >= 0;
}

bool PulseDaemon::restart() {
  if (pid_ > 0) return false;
  return launch();
}

PulseDaemon::~PulseDaemon() {
  if (fifo_ >= 0) ::close(fifo_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  unsetenv("PULSE_SERVER");
  unsetenv("PULSE_COOKIE");
  unsetenv("PULSE_CLIENTCONFIG");
}

void PulseDaemon::kill_server() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  // Its microphone's FIFO has no reader any more, and a new server makes its own.
  if (fifo_ >= 0) ::close(fifo_);
  fifo_ = -1;
  ::unlink((dir_ + "/mic.fifo").c_str());
}

std::optional<std::string> PulseDaemon::pactl(const std::string& arguments) {
  FILE* out = popen(("pactl " + arguments + " 2>/dev/null").c_str(), "r");
  if (!out) return std::nullopt;
  std::string text;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  if (pclose(out) != 0) return std::nullopt;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

bool PulseDaemon::feed_microphone(const std::vector<float>& stereo) {
  return write_all(fifo_, stereo.data(), stereo.size() * sizeof(float));
}

bool PulseDaemon::add_microphone(const std::string& name, const std::string& description, const std::string& format,
                                 int rate, int channels) {
  // What is played into the feed comes out of the microphone in its own format.
  return pactl("load-module module-null-sink sink_name=" + name + "_feed rate=" + std::to_string(rate)).has_value() &&
         pactl("load-module module-remap-source source_name=" + name + " master=" + name + "_feed.monitor format=" +
               format + " rate=" + std::to_string(rate) + " channels=" + std::to_string(channels) +
               " \"source_properties=\\\"device.description='" + description + "'\\\"\"")
             .has_value();
}

bool PulseDaemon::play(const std::vector<float>& stereo, const std::string& output) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  auto env = environment_with({});
  pid_t player = spawn({"pacat", "--playback", "--raw", "--format=float32le", "--rate=" + std::to_string(kOutputRate),
                        "--channels=2", "--device=" + output},
                       env, pipe_fds[0]);
  ::close(pipe_fds[0]);
  if (player < 0) {
    ::close(pipe_fds[1]);
    return false;
  }
  bool written = write_all(pipe_fds[1], stereo.data(), stereo.size() * sizeof(float));
  ::close(pipe_fds[1]);
  int status = 0;
  waitpid(player, &status, 0);
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace test
