// A scripted desktop for tests: the running applications, the on-screen
// windows, each application's window titles and the browsers' open tabs are
// whatever the test puts in. Not thread-safe; tests drive it from one thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "os/browser_tabs.h"
#include "os/running_apps.h"
#include "os/window_list.h"

namespace os::sim {

class SimDesktop : public RunningApps, public WindowList, public BrowserTabs {
 public:
  // Running applications, in launch order; at most one should be active.
  std::vector<RunningApp> apps;
  // Shown windows, front to back; nullopt: the window list cannot be read.
  std::optional<std::vector<ScreenWindow>> windows = std::vector<ScreenWindow>{};
  // Windows that exist but are not shown (minimised, on another workspace),
  // after the shown ones in every_window.
  std::vector<ScreenWindow> unshown_windows;
  // Window titles by process id; a missing pid answers an empty list, a
  // nullopt value a failed read.
  std::map<pid_t, std::optional<std::vector<std::string>>> titles;
  // The browsers whose tabs are read, in asking order.
  std::vector<Browser> browser_list = {
      {"com.google.Chrome", "Google Chrome"},      {"com.apple.Safari", "Safari"},
      {"com.microsoft.edgemac", "Microsoft Edge"}, {"org.mozilla.firefox", "Firefox"},
      {"com.brave.Browser", "Brave Browser"},      {"company.thebrowser.Browser", "Arc"}};
  // Open tabs by browser; a browser that is not among the running
  // applications (nor windowless) answers that it does not run, one without
  // an entry that its session cannot be read.
  std::map<std::string, OpenTabs> tabs;
  // Browsers that run without an X11 window (drawing on Wayland): not among
  // the applications, yet their tabs are read.
  std::set<std::string> windowless_browsers;
  // The running browsers (among the applications or windowless) asked for
  // their tabs, in order.
  std::vector<std::string> tab_reads;
  // Whom to tell of changed tabs; a test calls it as the browser would.
  std::function<void()> tabs_changed;

  // Adds a running application and answers its pid (numbered from 100).
  pid_t add_app(const std::optional<std::string>& bundle_id, const std::string& name, bool active = false,
                bool hidden = false);
  // Makes the application with this bundle identifier the only active one.
  void bring_to_front(const std::string& bundle_id);
  void remove_app(const std::string& bundle_id);
  // One window of this browser with these (address, title) tabs, the first
  // shown; a tab's identity is its place, so the same place is the same tab.
  void set_tabs(const std::string& bundle_id, const std::vector<std::pair<std::string, std::string>>& tabs);
  // The browser recorded closing its tabs at this address at this time.
  void close_tab(const std::string& bundle_id, const std::string& url, std::chrono::system_clock::time_point at);
  // The browser's tabs are not read yet (a first read under way).
  void read_pending(const std::string& bundle_id);
  int snapshots_taken() const { return snapshots_; }

  std::vector<RunningApp> snapshot() override;
  std::optional<RunningApp> frontmost() override;
  std::optional<std::vector<ScreenWindow>> on_screen() override;
  std::optional<std::vector<ScreenWindow>> every_window() override;
  std::optional<std::vector<std::string>> titles_of(pid_t pid) override;
  std::vector<Browser> browsers() override;
  OpenTabs open_tabs(const std::string& browser_id) override;
  void on_tabs_changed(std::function<void()> listener) override { tabs_changed = std::move(listener); }

 private:
  pid_t next_pid_ = 100;
  int snapshots_ = 0;
};

}  // namespace os::sim
