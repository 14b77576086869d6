// A scripted desktop for tests: the running applications, the on-screen
// windows, each application's window titles and the answers of scripts are
// whatever the test puts in. Not thread-safe; tests drive it from one thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/app_scripts.h"
#include "os/running_apps.h"
#include "os/window_list.h"

namespace os::sim {

struct ScriptCall {
  std::string bundle_id;
  std::string source;
  std::chrono::milliseconds time_limit;
};

class SimDesktop : public RunningApps, public WindowList, public AppScripts {
 public:
  // Running applications, in launch order; at most one should be active.
  std::vector<RunningApp> apps;
  // Shown windows, front to back; nullopt: the window list cannot be read.
  std::optional<std::vector<ScreenWindow>> windows = std::vector<ScreenWindow>{};
  // Window titles by process id; a missing pid answers an empty list, a
  // nullopt value a failed read.
  std::map<pid_t, std::optional<std::vector<std::string>>> titles;
  // Script answers by the target's bundle identifier; a bundle without an
  // answer gets RunError.
  std::map<std::string, ScriptOutcome> script_answers;
  // Every run, in order.
  std::vector<ScriptCall> script_calls;

  // Adds a running application and answers its pid (numbered from 100).
  pid_t add_app(const std::optional<std::string>& bundle_id, const std::string& name, bool active = false,
                bool hidden = false);
  // Makes the application with this bundle identifier the only active one.
  void bring_to_front(const std::string& bundle_id);
  void remove_app(const std::string& bundle_id);
  // Answers this browser's script with one "url|||title" line per tab.
  void set_tabs(const std::string& bundle_id, const std::vector<std::pair<std::string, std::string>>& tabs);
  // The script for this bundle runs past any time limit.
  void hang_script(const std::string& bundle_id);
  int snapshots_taken() const { return snapshots_; }

  std::vector<RunningApp> snapshot() override;
  std::optional<RunningApp> frontmost() override;
  std::optional<std::vector<ScreenWindow>> on_screen() override;
  std::optional<std::vector<std::string>> titles_of(pid_t pid) override;
  ScriptOutcome run(const std::string& bundle_id, const std::string& source,
                    std::chrono::milliseconds time_limit) override;

 private:
  pid_t next_pid_ = 100;
  int snapshots_ = 0;
  std::map<std::string, bool> hanging_;
};

}  // namespace os::sim
