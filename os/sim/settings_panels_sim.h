// Settings panels that record what was opened, or fail with a chosen text.
#pragma once

#include <mutex>
#include <vector>

#include "os/settings_panels.h"

namespace os::sim {

class SettingsPanelsSim final : public SettingsPanels {
 public:
  void fail_with(std::optional<std::string> text);
  std::vector<SettingsArea> opened() const;

  std::optional<std::string> open(SettingsArea area) override;

 private:
  mutable std::mutex mutex_;  // guards everything below
  std::optional<std::string> failure_;
  std::vector<SettingsArea> opened_;
};

}  // namespace os::sim
