// The C entries: return codes, the JSON text, memory and the callbacks.
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "detector_fixture.h"
#include "modules/meeting_detection/meeting_detection.h"

namespace {

using namespace testing_support;
using Strings = std::vector<std::string>;

Strings reports;

void record_detected(const char* platform, const char* title, const char* url, const char* source) {
  reports.push_back(std::string("A ") + platform + " " + (title ? title : "null") + " " + (url ? url : "null") + " " +
                    source);
}
void record_ended() { reports.push_back("A ended"); }
void record_detected_b(const char* platform, const char*, const char*, const char*) {
  reports.push_back(std::string("B ") + platform);
}
void record_ended_b() { reports.push_back("B ended"); }

// Owns a text the module returned.
std::optional<std::string> take(char* text) {
  if (!text) return std::nullopt;
  std::string copy(text);
  std::free(text);
  return copy;
}

class CInterfaceTest : public DetectorTest {
 protected:
  void SetUp() override {
    DetectorTest::SetUp();
    MeetingDetector::shared().set_services({&desk, &desk, &desk, &loop});
    reports.clear();
  }
  void TearDown() override {
    stopMeetingDetection();
    MeetingDetector::shared().set_services(meeting_detection::DetectorServices::system());
    DetectorTest::TearDown();
  }
};

TEST_F(CInterfaceTest, StartReportsThroughTheLatestCallbacks) {
  EXPECT_EQ(startMeetingDetection(nullptr, record_ended), 0);
  EXPECT_EQ(lines, Strings{"[MeetingDetector] No callback provided"});
  EXPECT_EQ(isDetectingMeetings(), 0);

  chrome_tab("https://zoom.us/j/1");
  EXPECT_EQ(startMeetingDetection(record_detected, record_ended), 1);
  EXPECT_EQ(isDetectingMeetings(), 1);
  loop.run_due();
  EXPECT_EQ(reports, Strings{"A zoom Meeting https://zoom.us/j/1 browser"});

  EXPECT_EQ(startMeetingDetection(nullptr, nullptr), 0) << "leaves the running detection alone";
  EXPECT_EQ(isDetectingMeetings(), 1);
  EXPECT_EQ(startMeetingDetection(record_detected_b, record_ended_b), 1);
  EXPECT_EQ(logged("[MeetingDetector] Already polling"), 1);
  chrome_tab("https://example.com/");
  loop.advance(6s);
  chrome_tab("https://teams.live.com/meet/1");
  loop.advance(2s);
  EXPECT_EQ(reports, (Strings{"A zoom Meeting https://zoom.us/j/1 browser", "B ended", "B teams"}));

  stopMeetingDetection();
  EXPECT_EQ(isDetectingMeetings(), 0);
  stopMeetingDetection();
  EXPECT_EQ(logged("[MeetingDetector] Stopped polling"), 2) << "a stop while stopped still says so";
}

TEST_F(CInterfaceTest, WithoutAnEndedCallbackTheEndIsNotReported) {
  chrome_tab("https://zoom.us/j/1");
  EXPECT_EQ(startMeetingDetection(record_detected, nullptr), 1);
  loop.run_due();
  desk = {};
  loop.advance(10s);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(logged("Meeting ended (grace period 5.0s)"), 1);
}

TEST_F(CInterfaceTest, CheckMeetingNowAnswersJsonWithAbsentMembersLeftOut) {
  EXPECT_EQ(take(checkMeetingNow()), std::nullopt);

  zoom_in_front("Zoom Meeting");
  EXPECT_EQ(take(checkMeetingNow()), R"({"platform":"zoom","bundleId":"us.zoom.xos","source":"native_app"})");

  desk = {};
  const std::string title = "Q3 \"plan\" \\ review\tnow\x01";
  desk.add_app(kChrome, "Google Chrome");
  desk.set_tabs(kChrome, {{"https://meet.google.com/abc-defg-hij", title}});
  auto json = take(checkMeetingNow());
  EXPECT_EQ(json, R"({"platform":"google_meet","title":"Q3 \"plan\" \\ review\tnow\u0001",)"
                  R"("url":"https://meet.google.com/abc-defg-hij","source":"browser"})");
  EXPECT_EQ(nlohmann::json::parse(json.value_or("{}")).value("title", ""), title) << "reads back to the same title";

  desk.add_app(kTolvek, "Tolvek", true);
  EXPECT_EQ(take(checkMeetingNow()), std::nullopt) << "nothing while Tolvek is in front";
  EXPECT_EQ(isDetectingMeetings(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(CInterfaceTest, DisplayNamesDebugSwitchAndDeniedBrowsers) {
  EXPECT_EQ(take(getPlatformDisplayName("zoom")), "Zoom");
  EXPECT_EQ(take(getPlatformDisplayName("slack")), "Slack Huddle");
  for (const char* unknown : {"Zoom", "ZOOM", "", "meeting"})
    EXPECT_EQ(take(getPlatformDisplayName(unknown)), std::nullopt);
  EXPECT_EQ(take(getPlatformDisplayName(nullptr)), std::nullopt);

  EXPECT_EQ(setMeetingDetectionDebug(2), 0);
  EXPECT_TRUE(meeting_detection::md_verbose_enabled());
  EXPECT_EQ(setMeetingDetectionDebug(0), 1);
  EXPECT_FALSE(meeting_detection::md_verbose_enabled());

  char* first = getAutomationDeniedBrowsers();
  char* second = getAutomationDeniedBrowsers();
  EXPECT_NE(first, second) << "a new copy each time";
  EXPECT_STREQ(first, "[]");
  std::free(first);
  std::free(second);
}

TEST_F(CInterfaceTest, TheDetectedBridgeLogsWithDebug) {
  setMeetingDetectionDebug(1);
  zoom_in_front("Zoom Meeting");
  startMeetingDetection(record_detected, record_ended);
  loop.run_due();
  EXPECT_EQ(logged("[MeetingDetector] FFI: platform=zoom, title=nil, url=nil, source=native_app"), 1);
  EXPECT_EQ(reports, Strings{"A zoom null null native_app"});
}

}  // namespace
