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

void SimDesktop::set_tabs(const std::string& bundle_id, const std::vector<std::pair<std::string, std::string>>& tabs) {
  std::string text;
  for (const auto& [url, title] : tabs) text += url + "|||" + title + "\n";
  script_answers[bundle_id] = {ScriptOutcome::Kind::Text, text, {}};
  hanging_.erase(bundle_id);
}

void SimDesktop::hang_script(const std::string& bundle_id) { hanging_[bundle_id] = true; }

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

std::optional<std::vector<std::string>> SimDesktop::titles_of(pid_t pid) {
  auto found = titles.find(pid);
  if (found == titles.end()) return std::vector<std::string>{};
  return found->second;
}

ScriptOutcome SimDesktop::run(const std::string& bundle_id, const std::string& source,
                              std::chrono::milliseconds time_limit) {
  script_calls.push_back({bundle_id, source, time_limit});
  // A real runner abandons a script at its limit; the sim answers the same
  // failure without waiting.
  if (hanging_.count(bundle_id))
    return {ScriptOutcome::Kind::RunError, {}, "no answer within " + std::to_string(time_limit.count()) + " ms"};
  auto found = script_answers.find(bundle_id);
  if (found == script_answers.end()) return {ScriptOutcome::Kind::RunError, {}, "application isn't running"};
  return found->second;
}

}  // namespace os::sim
