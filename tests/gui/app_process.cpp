#include "app_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace gui {

AppProcess::AppProcess(std::map<std::string, std::string> extra_env) {
  char pattern[] = "/tmp/tolvek-gui-XXXXXX";
  home_ = mkdtemp(pattern);
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  env["HOME"] = home_;
  env["XDG_DATA_HOME"] = home_ + "/data";
  env["XDG_CONFIG_HOME"] = home_ + "/config";
  env["XDG_CACHE_HOME"] = home_ + "/cache";
  // A runtime folder of its own: the app allows one running copy per runtime folder.
  env["XDG_RUNTIME_DIR"] = home_ + "/runtime";
  std::filesystem::create_directories(home_ + "/runtime");
  std::filesystem::permissions(home_ + "/runtime", std::filesystem::perms::owner_all);
  for (auto& [key, value] : extra_env) env[key] = value;
  for (auto& [key, value] : env) env_.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : env_) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes leaves no app behind
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    char* argv[] = {const_cast<char*>(TOLVEK_BINARY), nullptr};
    execve(TOLVEK_BINARY, argv, envp.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  stdout_fd_ = pipe_fds[0];
  fcntl(stdout_fd_, F_SETFL, O_NONBLOCK);
}

AppProcess::~AppProcess() {
  if (pid_ > 0 && exit_code_ < 0) {
    kill(pid_, SIGTERM);
    if (wait_exit(std::chrono::seconds(5)) < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (stdout_fd_ >= 0) close(stdout_fd_);
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

bool AppProcess::wait_for_output(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (output_.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{stdout_fd_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(stdout_fd_, buffer, sizeof buffer);
    if (n > 0)
      output_.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0)
      return output_.find(text) != std::string::npos;  // the process closed its output
  }
  return true;
}

int AppProcess::launch_again(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
  std::vector<std::string> env = env_;
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text{TOLVEK_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execve(TOLVEK_BINARY, argv.data(), envp.data());
    _exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

int AppProcess::wait_exit(std::chrono::milliseconds timeout) {
  if (exit_code_ >= 0) return exit_code_;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_code_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

}  // namespace gui
