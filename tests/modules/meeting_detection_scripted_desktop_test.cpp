// The real app under TOLVEK_OS_SIM: a scripted desktop reaches the detector
// through the same service slots the X11 backend fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "modules/meeting_detection/meeting_detection.h"
#include "os/browser_tabs.h"
#include "os/running_apps.h"
#include "os/sim/scripted_run.h"
#include "os/window_list.h"

namespace {

std::optional<std::string> take(char* text) {
  if (!text) return std::nullopt;
  std::string copy(text);
  std::free(text);
  return copy;
}

class ScriptedDesktop : public testing::Test {
 protected:
  void TearDown() override {
    os::use_running_apps(nullptr);
    os::use_window_list(nullptr);
    os::use_browser_tabs(nullptr);
  }
  void install(const char* script) {
    auto error = os::sim::install_script(nlohmann::json::parse(script));
    ASSERT_EQ(error, std::nullopt) << *error;
  }
};

TEST_F(ScriptedDesktop, ANativeMeetingWindowAndABrowserTabAreDetected) {
  install(R"({"desktop": {"apps": [
      {"bundleId": "com.apple.finder", "name": "Finder", "windows": ["Documents"]},
      {"bundleId": "us.zoom.xos", "name": "zoom.us", "active": true, "windows": ["Zoom Meeting"]}]}})");
  EXPECT_EQ(take(checkMeetingNow()), R"({"platform":"zoom","bundleId":"us.zoom.xos","source":"native_app"})");

  install(R"({"desktop": {
      "apps": [{"bundleId": "com.google.Chrome", "name": "Google Chrome", "active": true, "windows": ["Meet"]}],
      "tabs": {"com.google.Chrome": [["https://example.com/", "News"],
                                     ["https://meet.google.com/abc-defg-hij", "Meet - Standup"]]}}})");
  EXPECT_EQ(take(checkMeetingNow()), R"({"platform":"google_meet","title":"Meet - Standup",)"
                                     R"("url":"https://meet.google.com/abc-defg-hij","source":"browser"})");

  install(R"({"desktop": {"apps": [{"bundleId": "us.zoom.xos", "name": "zoom.us", "windows": ["Zoom"]}]}})");
  EXPECT_EQ(take(checkMeetingNow()), std::nullopt) << "Zoom open without a meeting";
}

TEST_F(ScriptedDesktop, TheScriptedAppsAndWindowsAreWhatTheServicesReport) {
  install(R"({"desktop": {"apps": [
      {"bundleId": null, "name": "xterm", "windows": ["~"]},
      {"bundleId": "us.zoom.xos", "name": "zoom.us", "active": true, "windows": ["Zoom Meeting", "Chat"]},
      {"bundleId": "org.gnome.Calendar", "name": "Calendar", "hidden": true, "windows": ["Week"]}]}})");
  auto apps = os::running_apps()->snapshot();
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps[0].bundle_id, std::nullopt);
  EXPECT_TRUE(apps[2].hidden);
  EXPECT_EQ(os::running_apps()->frontmost()->name, "zoom.us");
  auto shown = os::window_list()->on_screen().value();
  std::vector<std::string> titles;
  for (const auto& window : shown) titles.push_back(window.owner_name + ": " + window.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"zoom.us: Zoom Meeting", "zoom.us: Chat", "xterm: ~"}));
  EXPECT_EQ(os::window_list()->titles_of(apps[2].pid), std::vector<std::string>{"Week"});

  for (const char* bad :
       {R"({"desktop": {"apps": [{"bundleId": "x"}]}})", R"({"desktop": {"apps": [{"name": "x", "windows": "one"}]}})",
        R"({"desktop": {"tabs": {"x": [["only a url"]]}}})", R"({"desktop": {"windows": []}})"})
    EXPECT_NE(os::sim::install_script(nlohmann::json::parse(bad)), std::nullopt) << bad;
  EXPECT_EQ(os::running_apps()->snapshot().size(), 3u) << "a bad script changes nothing";
}

}  // namespace
