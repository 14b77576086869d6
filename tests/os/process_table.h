// A /proc of browser processes and a home with the browsers' settings, for
// the tests of what the tab listing finds running.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

#include "os/linux/browser_sessions/running_browsers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace test {

class ProcessTable {
 public:
  ProcessTable() {
    env_.set("HOME", dir / "home");
    env_.set("XDG_CONFIG_HOME", dir / "home/.config");
  }
  void process(int pid, const std::string& comm, const std::vector<std::string>& args, uid_t uid = kUser) {
    std::string cmdline;
    for (const auto& arg : args) cmdline += arg + std::string(1, '\0');
    const std::string at = "proc/" + std::to_string(pid);
    dir.write(at + "/comm", comm + "\n");
    dir.write(at + "/cmdline", cmdline);
    dir.write(at + "/sessionid", kSession.login);
    dir.write(at + "/status", "Name:\t" + comm + "\nUmask:\t0022\nState:\tS (sleeping)\nUid:\t" + std::to_string(uid) +
                                  "\t" + std::to_string(uid) + "\t0\t0\n");
  }
  // The environment the process started with, as NAME=value entries.
  void environment(int pid, const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& entry : entries) text += entry + std::string(1, '\0');
    dir.write("proc/" + std::to_string(pid) + "/environ", text);
  }
  void login(int pid, const std::string& id) { dir.write("proc/" + std::to_string(pid) + "/sessionid", id); }
  // What running_profiles finds in this session, whose X display shows windows of window_owners.
  std::vector<std::string> profiles(const char* id, const os::browser_sessions::DesktopSession& session,
                                    std::set<pid_t> window_owners = {}) {
    return os::browser_sessions::running_profiles(*os::browser_sessions::find_browser(id),
                                                  {dir / "proc", kUser, session, [=] { return window_owners; }});
  }
  // Processes that tell no display, in a session of the same login.
  std::vector<std::string> profiles(const char* id) { return profiles(id, kSession); }
  static inline const os::browser_sessions::DesktopSession kSession{":1", "", "3"};
  static constexpr uid_t kUser = 1000;
  testing_support::TempDir dir;

 private:
  testing_support::ScopedEnv env_;
};

}  // namespace test
