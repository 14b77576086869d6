#include "desktop_session.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace gui {
namespace {
using namespace std::chrono_literals;

// Starts argv with extra environment; the child writes to write_fd (kept open
// across exec), its other output goes to /dev/null.
pid_t spawn(std::vector<std::string> argv, const std::map<std::string, std::string>& env, int write_fd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes leaves nothing behind
  int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  (void)write_fd;
  execvp(args[0], args.data());
  _exit(127);
}

// One line from fd, waiting at most timeout.
std::string read_line(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (line.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return {};
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line.substr(0, line.find('\n'));
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

bool window_manager_running(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
  bool running = false;
  if (check != None) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    running = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                 &after, &data) == Success &&
              data && count == 1;
    if (data) XFree(data);
  }
  XCloseDisplay(x);
  return running;
}
}  // namespace

DesktopSession::DesktopSession() {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  // -noreset: an X server resets when its last client leaves, and a client
  // that connects during the reset is turned away; the checks below come
  // and go before the window manager connects.
  xvfb_ = spawn(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"},
      {}, fds[1]);
  close(fds[1]);
  std::string number = read_line(fds[0], 10s);
  close(fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;

  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(fds[1])},
               {{"DISPLAY", display_}}, fds[1]);
  close(fds[1]);
  bus_address_ = read_line(fds[0], 10s);
  close(fds[0]);
  if (bus_address_.empty()) {
    error_ = "dbus-daemon did not start";
    return;
  }

  window_manager_ =
      spawn({"openbox", "--sm-disable"}, {{"DISPLAY", display_}, {"DBUS_SESSION_BUS_ADDRESS", bus_address_}}, -1);
  // A busy machine can take a while to start the window manager.
  for (int i = 0; i < 1000 && !window_manager_running(display_); ++i) {
    int status = 0;
    if (waitpid(window_manager_, &status, WNOHANG) == window_manager_) {
      window_manager_ = -1;
      error_ = "openbox ended at once with status " + std::to_string(status) + " on " + display_;
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
  if (!window_manager_running(display_)) error_ = "openbox did not start on " + display_;
}

DesktopSession::~DesktopSession() {
  stop(window_manager_);
  stop(bus_);
  stop(xvfb_);
}

}  // namespace gui
