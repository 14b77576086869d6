#include <glib.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/meeting/detected_meeting.h"
#include "host/meeting/meeting_events.h"
#include "host/meeting/platform_display_name.h"
#include "host_app.h"
#include "modules/meeting_detection/meeting_detection.h"
#include "os/sim/sim_desktop.h"

namespace {

using host::meeting::read_detected_meeting;
using testing_support::outcome;

TEST(MeetingDisplayNames, KnownIdsByExactMatchAndMeetingForAnythingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"zoom", "Zoom"},
      {"google_meet", "Google Meet"},
      {"teams", "Microsoft Teams"},
      {"webex", "Webex"},
      {"facetime", "FaceTime"},
      {"slack", "Slack Huddle"},
      {"whatsapp", "WhatsApp Call"},
      {"Zoom", "Meeting"},
      {" zoom", "Meeting"},
      {"", "Meeting"},
      {"discord", "Meeting"},
  };
  for (const auto& [id, name] : cases) EXPECT_STREQ(host::meeting::get_platform_display_name(id), name) << id;
}

TEST(DetectedMeetingReader, AcceptsWhatTheModuleMaySendAndNothingLoose) {
  const std::pair<const char*, const char*> cases[] = {
      // text, reply (or "null")
      {R"({"platform":"zoom","bundleId":"us.zoom.xos","source":"native_app"})",
       R"({"platform":"zoom","title":null,"url":null,"bundleId":"us.zoom.xos","source":"native_app"})"},
      {R"(  {"source":"browser","url":"https://meet.google.com/abc-defg-hij","platform":"google_meet","title":null})",
       R"({"platform":"google_meet","title":null,"url":"https://meet.google.com/abc-defg-hij","bundleId":null,)"
       R"("source":"browser"})"},
      {R"({"platform":"zoom","source":"native_app","extra":{"nested":[1,2]}} )"
       "\t\r\n",
       R"({"platform":"zoom","title":null,"url":null,"bundleId":null,"source":"native_app"})"},
      {R"(["slack",null,"about:blank",null,"browser"])",
       R"({"platform":"slack","title":null,"url":"about:blank","bundleId":null,"source":"browser"})"},
      {R"({"platform":"zoom","platform":"teams","source":"native_app"})", "null"},
      {R"({"platform":"zoom","source":"native_app"}x)", "null"},
      {R"({"platform":"zoom","source":"native_app"}{})", "null"},
      {R"({"source":"native_app"})", "null"},
      {R"({"platform":null,"source":"native_app"})", "null"},
      {R"({"platform":"zoom","source":"native_app","title":7})", "null"},
      {R"(["zoom",null,null,null])", "null"},
      {R"("zoom")", "null"},
      {"", "null"},
  };
  for (const auto& [text, reply] : cases) {
    auto meeting = read_detected_meeting(text);
    EXPECT_EQ(meeting ? base::dump_json(host::meeting::detected_meeting_json(*meeting)) : "null", reply) << text;
  }
}

// The detector on a scripted desktop, driven by the GLib loop its timer uses.
class MeetingCommands : public testing::Test {
 protected:
  std::shared_ptr<os::sim::SimDesktop> desktop = std::make_shared<os::sim::SimDesktop>();
  test::HostApp t;

  void SetUp() override {
    os::use_running_apps(desktop);
    os::use_window_list(desktop);
    os::use_browser_tabs(desktop);
  }
  void TearDown() override {
    stopMeetingDetection();
    setMeetingDetectionDebug(0);
    os::use_running_apps(nullptr);
    os::use_window_list(nullptr);
    os::use_browser_tabs(nullptr);
  }
  void zoom_meeting() {
    desktop->add_app(std::string("us.zoom.xos"), "zoom.us", /*active=*/true);
    desktop->windows = std::vector<os::ScreenWindow>{{"zoom.us", "Zoom Meeting", 100}};
  }
  // Runs the detector's pending work (its first poll is queued at start).
  static void run_polls() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }
  std::vector<testing_support::Emitted> meeting_events() {
    std::lock_guard lock(t.emitted_mutex);
    std::vector<testing_support::Emitted> found;
    for (const auto& e : t.emitted)
      if (e.event.rfind("meeting-", 0) == 0) found.push_back(e);
    return found;
  }
};

TEST_F(MeetingCommands, StartReportsAMeetingToEveryWindowOnceAndStopReportsNoEnd) {
  zoom_meeting();
  testing::internal::CaptureStdout();
  EXPECT_EQ(outcome(t.call("start_meeting_detection")), "null");
  EXPECT_EQ(outcome(t.call("start_meeting_detection")), "null");
  EXPECT_EQ(outcome(t.call("is_detecting_meetings")), "true");
  run_polls();
  std::string out = testing::internal::GetCapturedStdout();
  size_t started = out.find("[MeetingDetection] Started detection polling");
  ASSERT_NE(started, std::string::npos) << out;
  EXPECT_EQ(out.find("[MeetingDetection] Started detection polling", started + 1), std::string::npos) << out;
  EXPECT_NE(out.find("[MeetingDetection] Meeting detected: Zoom (zoom) via native_app"), std::string::npos) << out;

  ASSERT_TRUE(t.eventually([&] { return !meeting_events().empty(); }));
  auto events = meeting_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event, "meeting-detected");
  EXPECT_EQ(base::dump_json(events[0].payload),
            R"({"platform":"zoom","platform_display_name":"Zoom","title":null,"url":null,"source":"native_app"})");

  EXPECT_EQ(outcome(t.call("stop_meeting_detection")), "null");
  EXPECT_EQ(outcome(t.call("is_detecting_meetings")), "false");
  t.backend->drain(std::chrono::milliseconds(20));
  EXPECT_EQ(meeting_events().size(), 1u) << "stopping while a meeting is held reports no end";
}

TEST_F(MeetingCommands, CheckNowAnswersTheWholeRecordOrNull) {
  EXPECT_EQ(outcome(t.call("check_meeting_now")), "null");
  desktop->add_app(std::string("com.google.Chrome"), "Google Chrome");
  desktop->set_tabs("com.google.Chrome", {{"https://meet.google.com/abc-defg-hij", ""}});
  EXPECT_EQ(outcome(t.call("check_meeting_now")),
            R"({"platform":"google_meet","title":null,"url":"https://meet.google.com/abc-defg-hij",)"
            R"("bundleId":null,"source":"browser"})");
  EXPECT_EQ(outcome(t.call("get_automation_denied_browsers")), "[]");
}

TEST_F(MeetingCommands, DebugSwitchIsSetAndReadBackAndNeedsItsArgument) {
  EXPECT_EQ(outcome(t.call("is_meeting_detection_debug_enabled")), "false");
  EXPECT_EQ(outcome(t.call("set_meeting_detection_debug", {{"enabled", true}})), "null");
  EXPECT_EQ(outcome(t.call("is_meeting_detection_debug_enabled")), "true");
  EXPECT_EQ(outcome(t.call("is_meeting_detection_debug_enabled")), "true") << "reading does not change it";
  EXPECT_NE(outcome(t.call("set_meeting_detection_debug")).rfind("!", 0), std::string::npos);
  EXPECT_NE(outcome(t.call("set_meeting_detection_debug", {{"enabled", "no"}})).rfind("!", 0), std::string::npos);
  EXPECT_EQ(outcome(t.call("is_meeting_detection_debug_enabled")), "true");
}

TEST_F(MeetingCommands, CallbacksEmitOnlyForAStartedAppAndOnlyWithPlatformAndSource) {
  host::meeting::report_meeting_detected(t.app.get(), "zoom", nullptr, nullptr, "native_app");
  host::meeting::report_meeting_ended(t.app.get());
  t.backend->drain(std::chrono::milliseconds(20));
  EXPECT_TRUE(meeting_events().empty()) << "nothing before detection was started";

  ASSERT_TRUE(host::meeting::send_meeting_events_to(*t.app));
  host::meeting::meeting_detected_callback("teams", "", "https://teams.microsoft.com/l/meetup-join/x\xff", "browser");
  host::meeting::meeting_detected_callback("zoom", nullptr, nullptr, nullptr);
  host::meeting::meeting_detected_callback(nullptr, nullptr, nullptr, "browser");
  host::meeting::meeting_ended_callback();
  ASSERT_TRUE(t.eventually([&] { return meeting_events().size() == 2; }));
  auto events = meeting_events();
  EXPECT_EQ(base::dump_json(events[0].payload),
            R"({"platform":"teams","platform_display_name":"Microsoft Teams","title":"",)"
            R"("url":"https://teams.microsoft.com/l/meetup-join/x)"
            "\xEF\xBF\xBD"
            R"(","source":"browser"})");
  EXPECT_EQ(events[1].event, "meeting-ended");
  EXPECT_TRUE(events[1].payload.is_null());
}

}  // namespace
