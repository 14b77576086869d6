#include "os/sim/sim_desktop.h"

#include <algorithm>

namespace os::sim {

pid_t SimDesktop::add_app(const std::optional<std::string>& bundle_id, const std::string& name, bool active,
                          bool hidden) {
  pid_t pid = next_pid_++;
  apps.push_back({bundle_id, name, pid, hidden, active});
  return pid;
}

void SimDesktop::bring_to_front(const std::string& bundle_id) {
  for (auto& app : apps) app.active = app.bundle_id == bundle_id;
}

void SimDesktop::remove_app(const std::string& bundle_id) {
  std::erase_if(apps, [&](const RunningApp& app) { return app.bundle_id == bundle_id; });
}

void SimDesktop::set_tabs(const std::string& bundle_id, const std::vector<std::pair<std::string, std::string>>& list) {
  OpenTabs& open = tabs[bundle_id];
  open = {true, {}, {}, {}};
  for (const auto& [url, title] : list)
    open.tabs.push_back({url, title, open.tabs.empty(), bundle_id + "#" + std::to_string(open.tabs.size())});
}

void SimDesktop::close_tab(const std::string& bundle_id, const std::string& url,
                           std::chrono::system_clock::time_point at) {
  OpenTabs& open = tabs[bundle_id];
  const size_t before = open.closed.size();
  for (const auto& tab : open.tabs)
    if (tab.url == url) open.closed.push_back({url, at, tab.id});
  if (open.closed.size() == before) open.closed.push_back({url, at});
  std::erase_if(open.tabs, [&](const BrowserTab& tab) { return tab.url == url; });
}

void SimDesktop::read_pending(const std::string& bundle_id) { tabs[bundle_id] = OpenTabs{}; }

std::vector<RunningApp> SimDesktop::snapshot() {
  ++snapshots_;
  return apps;
}

std::optional<RunningApp> SimDesktop::frontmost() {
  for (const auto& app : apps)
    if (app.active) return app;
  return std::nullopt;
}

std::optional<std::vector<ScreenWindow>> SimDesktop::on_screen() { return windows; }

std::optional<std::vector<ScreenWindow>> SimDesktop::every_window() {
  if (!windows) return std::nullopt;
  auto all = *windows;
  all.insert(all.end(), unshown_windows.begin(), unshown_windows.end());
  return all;
}

std::optional<std::vector<std::string>> SimDesktop::titles_of(pid_t pid) {
  auto found = titles.find(pid);
  if (found == titles.end()) return std::vector<std::string>{};
  return found->second;
}

std::vector<Browser> SimDesktop::browsers() { return browser_list; }

OpenTabs SimDesktop::open_tabs(const std::string& browser_id) {
  if (std::none_of(apps.begin(), apps.end(), [&](const RunningApp& app) { return app.bundle_id == browser_id; }) &&
      !windowless_browsers.count(browser_id))
    return {true, {}, "no running instance was found", {}, false};
  tab_reads.push_back(browser_id);
  auto found = tabs.find(browser_id);
  if (found == tabs.end()) return {true, {}, "no session file", {}};
  return found->second;
}

}  // namespace os::sim
