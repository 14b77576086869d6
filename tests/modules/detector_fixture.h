// A detector on the simulated desktop with manual time, recording what it
// reports and logs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "manual_scheduler.h"
#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "os/sim/sim_desktop.h"

namespace testing_support {

using namespace std::chrono_literals;
using meeting_detection::DetectedMeeting;
using meeting_detection::MeetingDetector;

inline constexpr const char* kChrome = "com.google.Chrome";
inline constexpr const char* kZoom = "us.zoom.xos";
inline constexpr const char* kTolvek = "com.stavrel.tolvek-desktop-app";

class DetectorTest : public ::testing::Test {
 public:
  void SetUp() override {
    meeting_detection::verbose_logging = false;
    meeting_detection::set_log_sink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    meeting_detection::set_log_sink(nullptr);
    meeting_detection::verbose_logging = false;
  }

  void start() {
    detector.start_detection(
        [this](const std::string& platform, const std::optional<std::string>&, const std::optional<std::string>& url,
               const std::string&) { events.push_back("detected " + platform + " " + url.value_or("-")); },
        [this] { events.push_back("ended"); });
  }

  // Chrome running (in the background) with these tabs.
  void chrome_tabs(const std::vector<std::pair<std::string, std::string>>& tabs) {
    if (!running(kChrome)) desk.add_app(kChrome, "Google Chrome");
    desk.set_tabs(kChrome, tabs);
  }
  void chrome_tab(const std::string& url) { chrome_tabs({{url, "Meeting"}}); }

  // Zoom in front with one window of this title.
  void zoom_in_front(const std::string& title) {
    if (!running(kZoom)) desk.add_app(kZoom, "zoom.us");
    desk.bring_to_front(kZoom);
    desk.windows = std::vector<os::ScreenWindow>{{"zoom.us", title, 0}};
  }

  bool running(const std::string& bundle) const {
    return std::any_of(desk.apps.begin(), desk.apps.end(),
                       [&](const os::RunningApp& app) { return app.bundle_id == bundle; });
  }

  // How many log lines contain text.
  long logged(const std::string& text) const {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  os::sim::SimDesktop desk;
  ManualScheduler loop;
  MeetingDetector detector{{&desk, &desk, &desk, &loop}};
  std::vector<std::string> lines;
  std::vector<std::string> events;
};

}  // namespace testing_support
