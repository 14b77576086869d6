#include "os/sim/settings_panels_sim.h"

namespace os::sim {

void SettingsPanelsSim::fail_with(std::optional<std::string> text) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(text);
}

std::vector<SettingsArea> SettingsPanelsSim::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

std::optional<std::string> SettingsPanelsSim::open(SettingsArea area) {
  std::lock_guard lock(mutex_);
  if (failure_) return failure_;
  opened_.push_back(area);
  return std::nullopt;
}

}  // namespace os::sim
