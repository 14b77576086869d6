#include "tests/support/private_pulse_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testing_support {
namespace {
bool accepts_connections(const std::string& socket_path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return ok;
}

std::string find_in_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    auto end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}
}  // namespace

std::unique_ptr<PrivatePulseServer> PrivatePulseServer::start(const std::vector<std::string>& modules,
                                                              const std::vector<std::string>& commands) {
  char folder_template[] = "/tmp/tolvek-pulse-XXXXXX";
  if (!mkdtemp(folder_template)) return nullptr;
  std::unique_ptr<PrivatePulseServer> server(new PrivatePulseServer());
  server->folder_ = folder_template;
  server->address_ = "unix:" + server->socket_path();

  // The socket is opened last, so a client that reaches it finds every
  // module loaded and every command run.
  {
    std::ofstream script(server->script_path());
    for (const auto& module : modules) script << "load-module " << module << "\n";
    for (const auto& command : commands) script << command << "\n";
    script << "load-module module-native-protocol-unix socket=" << server->socket_path() << " auth-anonymous=1\n";
  }
  if (!server->launch()) return nullptr;
  return server;
}

bool PrivatePulseServer::restart() {
  if (pid_ > 0) return false;
  // A killed daemon leaves its socket behind; the new one opens it afresh.
  ::unlink(socket_path().c_str());
  return launch();
}

bool PrivatePulseServer::launch() {
  const std::string script_path = this->script_path();
  std::vector<std::string> args = {"pulseaudio",
                                   "-n",
                                   "-F",
                                   script_path,
                                   "--daemonize=no",
                                   "--exit-idle-time=-1",
                                   "--use-pid-file=no",
                                   "--disable-shm=yes",
                                   "--disallow-exit",
                                   "--log-target=stderr"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string log_path = folder_ + "/daemon.log";
  const std::string program = find_in_path("pulseaudio");
  if (program.empty()) return false;

  // Everything the daemon keeps goes into the folder, not the user's home.
  // Servers of parallel tests would fight over one session bus name, so none
  // is given.
  std::vector<std::string> env = {"HOME=" + folder_,
                                  "PULSE_RUNTIME_PATH=" + folder_ + "/runtime",
                                  "PULSE_STATE_PATH=" + folder_ + "/state",
                                  "XDG_CONFIG_HOME=" + folder_ + "/config",
                                  "XDG_RUNTIME_DIR=" + folder_ + "/runtime",
                                  "DBUS_SESSION_BUS_ADDRESS=disabled:"};
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // Only async-signal-safe calls between fork and exec: tests run threads.
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  pid_ = pid;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    if (accepts_connections(socket_path())) return true;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void PrivatePulseServer::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

PrivatePulseServer::~PrivatePulseServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testing_support
