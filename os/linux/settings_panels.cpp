#include "os/settings_panels.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "os/launcher.h"
#include "os/service_slot.h"

namespace os {
namespace {
struct SettingsTool {
  const char* desktop;  // as XDG_CURRENT_DESKTOP names the desktop it belongs to
  std::vector<std::string> argv;
};

// Sound settings for the microphone; the applications' permissions for the
// rest (Linux has no gates of its own for the screen or other windows).
std::vector<SettingsTool> tools_for(SettingsArea area) {
  switch (area) {
    case SettingsArea::Microphone:
      return {{"GNOME", {"gnome-control-center", "sound"}},
              {"KDE", {"systemsettings", "kcm_pulseaudio"}},
              {"", {"pavucontrol", "--tab=4"}}};
    case SettingsArea::ScreenRecording:
    case SettingsArea::Accessibility:
      return {{"GNOME", {"gnome-control-center", "applications"}}};
    case SettingsArea::LoginItems:
      return {{"GNOME", {"gnome-control-center", "applications"}}, {"KDE", {"systemsettings", "kcm_autostart"}}};
  }
  return {};
}

bool is_current_desktop(const char* desktop) {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  if (!current || !*desktop) return false;
  std::string names = std::string(":") + current + ":";
  return names.find(std::string(":") + desktop + ":") != std::string::npos;
}

class DesktopSettingsPanels final : public SettingsPanels {
 public:
  std::optional<std::string> open(SettingsArea area) override {
    auto tools = tools_for(area);
    // The running desktop's own tool first, then the others in their order.
    std::stable_partition(tools.begin(), tools.end(),
                          [](const SettingsTool& tool) { return is_current_desktop(tool.desktop); });
    std::string tried;
    for (auto& tool : tools) {
      tried += (tried.empty() ? "" : ", ") + tool.argv[0];
      auto path = find_program(tool.argv[0]);
      if (!path) continue;
      tool.argv[0] = *path;
      return launch_detached(tool.argv);
    }
    return "no settings program of this desktop was found (looked for " + tried + ")";
  }
};

constinit ServiceSlot<SettingsPanels, DesktopSettingsPanels> slot;
}  // namespace

std::shared_ptr<SettingsPanels> settings_panels() { return slot.get(); }
void use_settings_panels(std::shared_ptr<SettingsPanels> panels) { slot.set(std::move(panels)); }

}  // namespace os
