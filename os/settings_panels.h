// The desktop's own settings for one area, opened for the user.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace os {

enum class SettingsArea { Microphone, ScreenRecording, Accessibility, LoginItems };

class SettingsPanels {
 public:
  virtual ~SettingsPanels() = default;
  // Nothing once the settings program has started (it is not waited for),
  // else a text that says why nothing opened.
  virtual std::optional<std::string> open(SettingsArea area) = 0;
};

// The panels the process uses: the desktop's unless a stand-in is installed.
std::shared_ptr<SettingsPanels> settings_panels();
// Installs a stand-in; nullptr goes back to the desktop's.
void use_settings_panels(std::shared_ptr<SettingsPanels> panels);

}  // namespace os
