#include "pulse_daemon.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>

extern char** environ;

namespace test {
namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// Starts a program with stdin from in_fd and stdout to /dev/null.
pid_t spawn(std::vector<std::string> argv, int in_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto args = pointers(argv);
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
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
  std::ofstream(dir + "/client.conf") << "autospawn = no\n";
  daemon->server_ = testing_support::PrivatePulseServer::start(
      {"module-null-sink sink_name=tolvek_test_out rate=" + std::to_string(kOutputRate) +
           " channels=2 sink_properties='device.description=\"Test Speakers\"'",
       "module-pipe-source source_name=tolvek_test_mic file=" + dir + "/mic.fifo format=float32le rate=" +
           std::to_string(kMicRate) + " channels=2 source_properties='device.description=\"Test Microphone\"'"},
      {"set-default-sink tolvek_test_out", "set-default-source tolvek_test_mic"});
  if (!daemon->server_) {
    std::fprintf(stderr, "pulseaudio did not start\n");
    return nullptr;
  }
  setenv("PULSE_SERVER", daemon->server_->address().c_str(), 1);
  setenv("PULSE_COOKIE", (dir + "/cookie").c_str(), 1);
  setenv("PULSE_CLIENTCONFIG", (dir + "/client.conf").c_str(), 1);
  daemon->fifo_ = ::open((dir + "/mic.fifo").c_str(), O_WRONLY | O_CLOEXEC);
  if (daemon->fifo_ < 0) return nullptr;
  return daemon;
}

bool PulseDaemon::restart() {
  if (!server_) return false;
  // The new server makes its microphone's FIFO afresh.
  ::unlink((dir_ + "/mic.fifo").c_str());
  if (!server_->restart()) return false;
  fifo_ = ::open((dir_ + "/mic.fifo").c_str(), O_WRONLY | O_CLOEXEC);
  if (fifo_ < 0) std::fprintf(stderr, "cannot open the microphone's FIFO: %s\n", std::strerror(errno));
  return fifo_ >= 0;
}

PulseDaemon::~PulseDaemon() {
  if (fifo_ >= 0) ::close(fifo_);
  server_.reset();
  unsetenv("PULSE_SERVER");
  unsetenv("PULSE_COOKIE");
  unsetenv("PULSE_CLIENTCONFIG");
}

void PulseDaemon::kill_server() {
  if (server_) server_->kill();
  // Its microphone's FIFO has no reader any more.
  if (fifo_ >= 0) ::close(fifo_);
  fifo_ = -1;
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
  pid_t player = spawn({"pacat", "--playback", "--raw", "--format=float32le", "--rate=" + std::to_string(kOutputRate),
                        "--channels=2", "--device=" + output},
                       pipe_fds[0]);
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
