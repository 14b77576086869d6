// Starts the real application in a throwaway home (HOME and the XDG folders
// under a fresh temporary folder) and reads its standard output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace gui {

class AppProcess {
 public:
  explicit AppProcess(std::map<std::string, std::string> extra_env = {});
  ~AppProcess();  // stops the process and removes the temporary home

  // Waits until a line of standard output contains text; false on timeout or exit.
  bool wait_for_output(const std::string& text, std::chrono::milliseconds timeout);
  // Waits for the process to end; its exit code, or -1 on timeout.
  int wait_exit(std::chrono::milliseconds timeout);
  // Launches the app again with these arguments and the same environment,
  // and waits for that second process to end; its exit code, or -1.
  int launch_again(const std::vector<std::string>& args, std::chrono::milliseconds timeout);
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  const std::string& home() const { return home_; }

 private:
  pid_t pid_ = -1;
  int stdout_fd_ = -1;
  std::string output_;
  std::string home_;
  std::vector<std::string> env_;
  int exit_code_ = -1;
};

}  // namespace gui
