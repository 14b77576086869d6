// The detector's timing and state rules, driven with manual time.
#include "detector_fixture.h"

namespace {

using namespace testing_support;
using Strings = std::vector<std::string>;

const std::string kMeet = "https://meet.google.com/abc-defg-hij";
const std::string kZoomWeb = "https://zoom.us/j/123456789";

TEST_F(DetectorTest, FirstPollRunsFromTheLoopThenEveryTwoSeconds) {
  chrome_tab(kMeet);
  start();
  EXPECT_TRUE(events.empty()) << "the first poll must not run inside startDetection";
  loop.run_due();
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet});
  EXPECT_EQ(desk.tab_reads.size(), 1u);
  loop.advance(1999ms);
  EXPECT_EQ(desk.tab_reads.size(), 1u);
  loop.advance(1ms);
  EXPECT_EQ(desk.tab_reads.size(), 2u);
  EXPECT_EQ(events.size(), 1u) << "the same meeting is not reported twice";
}

TEST_F(DetectorTest, EndsExactlyOnceOnTheThirdEmptyPollAfterTheLastSighting) {
  chrome_tab(kMeet);
  start();
  loop.run_due();    // t=0: seen
  loop.advance(2s);  // t=2: seen again, the last sighting
  chrome_tab("https://example.com/");
  loop.advance(2s);  // t=4: 2 s without
  loop.advance(2s);  // t=6: 4 s without
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet});
  loop.advance(2s);  // t=8: 6 s without
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"}));
  loop.advance(20s);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(logged("] Meeting ended (grace period 5.0s)"), 1);
}

TEST_F(DetectorTest, AMeetingMissingForOneOrTwoPollsAndSeenAgainReportsNothing) {
  for (int missed : {1, 2}) {
    events.clear();
    detector.stop_detection();
    chrome_tab(kMeet);
    start();
    loop.run_due();
    chrome_tab("https://example.com/");
    loop.advance(2s * missed);
    chrome_tab(kMeet);
    loop.advance(2s);
    chrome_tab("https://example.com/");
    loop.advance(2s * missed);
    chrome_tab(kMeet);
    loop.advance(2s);
    EXPECT_EQ(events, Strings{"detected google_meet " + kMeet}) << missed << " poll(s) missed";
  }
}

TEST_F(DetectorTest, AMeetingReplacedByAnotherReportsOnlyTheNewOne) {
  struct Case {
    const char* name;
    std::function<void(DetectorTest&)> first, second;
    std::string reported;
  };
  auto tab = [](std::string url) { return [url](DetectorTest& t) { t.chrome_tab(url); }; };
  auto zoom_app = [](DetectorTest& t) { t.zoom_in_front("Zoom Meeting"); };
  const std::vector<Case> cases = {
      {"another platform", tab(kMeet), tab(kZoomWeb), "detected zoom " + kZoomWeb},
      {"another room", tab(kMeet), tab("https://meet.google.com/xyz-abcd-efg"),
       "detected google_meet https://meet.google.com/xyz-abcd-efg"},
      {"native app to browser tab", zoom_app,
       [&](DetectorTest& t) {
         t.desk.bring_to_front("none");
         t.chrome_tab(kZoomWeb);
       },
       "detected zoom " + kZoomWeb},
  };
  for (const auto& c : cases) {
    detector.stop_detection();
    desk = {};
    events.clear();
    c.first(*this);
    start();
    loop.run_due();
    ASSERT_EQ(events.size(), 1u) << c.name;
    c.second(*this);
    loop.advance(2s);
    EXPECT_EQ(events, (Strings{events[0], c.reported})) << c.name;
    loop.advance(20s);
    EXPECT_EQ(events.size(), 2u) << c.name << ": the first meeting never gets an end";
  }
}

// A meeting window the user sends to another workspace or minimises is the
// same meeting, still going on: one recording, not two.
TEST_F(DetectorTest, AHeldAppMeetingStaysWhileItsMeetingWindowExistsShownOrNot) {
  struct Case {
    const char* name;
    std::vector<os::ScreenWindow> shown, unshown;
    bool held;
  };
  const os::ScreenWindow meeting{"zoom.us", "Zoom Meeting", 0}, home{"zoom.us", "Zoom Workplace", 0};
  const os::ScreenWindow editor{"Editor", "notes.txt", 0};
  const std::vector<Case> cases = {
      {"on another workspace", {editor}, {meeting}, true},
      {"minimised", {editor}, {meeting, home}, true},
      {"the meeting window closed", {editor}, {home}, false},
      {"turned into the app's home window", {editor, home}, {}, false},
  };
  for (const auto& c : cases) {
    detector.stop_detection();
    desk = {};
    events.clear();
    zoom_in_front("Zoom Meeting");
    desk.add_app(std::string("com.editor"), "Editor");
    start();
    loop.run_due();
    // The meeting leaves the screen: Zoom has no window shown here any more.
    desk.bring_to_front("com.editor");
    desk.apps[0].hidden = true;
    desk.windows = c.shown;
    desk.unshown_windows = c.unshown;
    loop.advance(20s);
    const Strings expected = c.held ? Strings{"detected zoom -"} : Strings{"detected zoom -", "ended"};
    EXPECT_EQ(events, expected) << c.name;
  }
}

TEST_F(DetectorTest, AHeldAppMeetingStaysWhileItsMeetingWindowIsOpenBehindOtherWindows) {
  zoom_in_front("Zoom Meeting");
  desk.add_app(std::string("com.apple.finder"), "Finder");
  start();
  loop.run_due();
  desk.bring_to_front("com.apple.finder");
  desk.windows = std::vector<os::ScreenWindow>{{"Finder", "Documents", 0}, {"zoom.us", "Zoom Meeting", 0}};
  loop.advance(20s);
  EXPECT_EQ(events, Strings{"detected zoom -"}) << "looking at another window does not end it";

  desk.windows = std::vector<os::ScreenWindow>{{"Finder", "Documents", 0}, {"zoom.us", "Zoom Workplace", 0}};
  loop.advance(6s);
  EXPECT_EQ(events, (Strings{"detected zoom -", "ended"})) << "the meeting window closed";

  events.clear();
  desk.windows = std::vector<os::ScreenWindow>{{"Finder", "Documents", 0}, {"zoom.us", "Zoom Meeting", 0}};
  loop.advance(10s);
  EXPECT_TRUE(events.empty()) << "a new detection still needs the app in front";
}

// A meeting app's home window stays open all day: only a meeting window keeps a meeting held.
TEST(HeldMeetings, OnlyAMeetingWindowHoldsAMeetingNeverTheAppsHomeWindow) {
  struct Case {
    const char* bundle_id;
    const char* title;
    bool holds;
  };
  const Case cases[] = {
      {"us.zoom.xos", "Zoom Meeting", true},
      {"us.zoom.xos", "Zoom Workplace", false},
      {"us.zoom.xos", "Zoom", false},
      {"com.microsoft.teams2", "Meeting with Ana | Microsoft Teams", true},
      {"com.microsoft.teams", "Daily call | Microsoft Teams", true},
      {"com.microsoft.teams2", "Meetings | Microsoft Teams", false},
      {"com.microsoft.teams2", "Calls | Microsoft Teams", false},
      {"com.microsoft.teams2", "Calendar | Microsoft Teams", false},
      {"com.microsoft.teams2", "Chat | Microsoft Teams", false},
      {"com.cisco.webexmeetingsapp", "Ana's Personal Room", true},
      {"com.cisco.webexmeetingsapp", "Webex", false},
      {"com.cisco.webexmeetingsapp", "Cisco Webex Meetings", false},
      {"com.webex.meetingmanager", "Webex | Home", false},
      {"com.webex.meetingmanager", "", false},
      {"com.tinyspeck.slackmacgap", "Huddle: design", true},
      {"com.tinyspeck.slackmacgap", "Slack | general", false},
      {"com.apple.FaceTime", "FaceTime", false},
      {"com.apple.FaceTime", "Ana", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MeetingDetector::window_holds_meeting(c.bundle_id, c.title), c.holds) << c.bundle_id << " " << c.title;
}

TEST_F(DetectorTest, AWebexMeetingEndsThoughTheWebexHomeWindowStaysOpen) {
  desk.add_app(std::string("com.cisco.webexmeetingsapp"), "Webex", true);
  desk.add_app(std::string("com.apple.finder"), "Finder");
  desk.windows = std::vector<os::ScreenWindow>{{"Webex", "Weekly sync", 0}, {"Webex", "Webex", 0}};
  start();
  loop.run_due();
  desk.bring_to_front("com.apple.finder");
  desk.windows =
      std::vector<os::ScreenWindow>{{"Finder", "Documents", 0}, {"Webex", "Weekly sync", 0}, {"Webex", "Webex", 0}};
  loop.advance(10s);
  EXPECT_EQ(events, Strings{"detected webex -"}) << "held by its meeting window";
  desk.windows = std::vector<os::ScreenWindow>{{"Finder", "Documents", 0}, {"Webex", "Webex", 0}};
  loop.advance(6s);
  EXPECT_EQ(events, (Strings{"detected webex -", "ended"}));
}

TEST_F(DetectorTest, CheckNowAnswersWithoutTouchingTheHeldMeetingOrItsSighting) {
  chrome_tab(kMeet);
  EXPECT_EQ(detector.check_now()->url, kMeet) << "works while stopped";
  EXPECT_FALSE(detector.is_detecting());

  start();
  loop.run_due();  // t=0: holding kMeet
  chrome_tab("https://example.com/");
  loop.advance(3s);  // t=3, after an empty poll at t=2
  chrome_tab(kZoomWeb);
  EXPECT_EQ(detector.check_now()->platform, "zoom");  // neither renews the sighting nor takes zoom up
  chrome_tab("https://example.com/");
  loop.advance(3s);  // t=6: 6 s after the last poll that saw a meeting
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"}));

  chrome_tab(kZoomWeb);
  loop.advance(2s);
  EXPECT_EQ(events.back(), "detected zoom " + kZoomWeb) << "checkNow did not make zoom the held meeting";
}

TEST_F(DetectorTest, NothingIsDetectedWhileTolvekIsInFront) {
  chrome_tab(kMeet);
  desk.add_app(kTolvek, "Tolvek", true);
  EXPECT_FALSE(detector.check_now());
  EXPECT_TRUE(desk.tab_reads.empty()) << "no tier runs while Tolvek is in front";

  // A meeting whose tab closed while Tolvek was in front ends; it comes back
  // as new when it is open again and Tolvek leaves the front.
  desk.bring_to_front(kChrome);
  start();
  loop.run_due();
  desk.bring_to_front(kTolvek);
  chrome_tab("https://example.com/");
  loop.advance(6s);
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"}));
  chrome_tab(kMeet);
  desk.bring_to_front(kChrome);
  loop.advance(2s);
  EXPECT_EQ(events.back(), "detected google_meet " + kMeet) << "reported again once Tolvek leaves the front";
}

TEST_F(DetectorTest, TiersAreAskedInOrderAndTheFirstHitWins) {
  // Zoom in front with a meeting, WhatsApp calling behind it, a Meet tab in Chrome.
  chrome_tab(kMeet);
  pid_t whatsapp = desk.add_app("net.whatsapp.WhatsApp", "WhatsApp");
  desk.titles[whatsapp] = Strings{"WhatsApp Voice Call"};
  zoom_in_front("Zoom Meeting");
  EXPECT_EQ(detector.check_now()->platform, "zoom");
  zoom_in_front("Zoom Workplace");
  EXPECT_EQ(detector.check_now()->platform, "whatsapp");
  EXPECT_TRUE(desk.tab_reads.empty()) << "the browser tier is not asked after a native hit";
  desk.titles[whatsapp] = Strings{"WhatsApp"};
  EXPECT_EQ(detector.check_now()->platform, "google_meet");
}

TEST_F(DetectorTest, StartStopAndStartBeforeTheFirstPollLeavesOneTimer) {
  chrome_tab(kMeet);
  start();
  detector.stop_detection();
  start();
  loop.run_due();
  EXPECT_EQ(loop.repeating_tasks(), 1u);
  EXPECT_EQ(desk.tab_reads.size(), 1u) << "one first poll";
  loop.advance(2s);
  EXPECT_EQ(desk.tab_reads.size(), 2u);

  detector.stop_detection();
  start();
  detector.stop_detection();
  loop.run_due();
  EXPECT_EQ(loop.pending_tasks(), 0u) << "a stop before the first poll leaves no timer";
}

TEST_F(DetectorTest, StopDropsTheHeldMeetingWithoutAnEndAndARestartReportsItAgain) {
  chrome_tab(kMeet);
  start();
  loop.run_due();
  detector.stop_detection();
  loop.advance(20s);
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet});
  EXPECT_EQ(logged("[MeetingDetector] Stopped polling"), 1);
  start();
  loop.run_due();
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "detected google_meet " + kMeet}));
}

TEST_F(DetectorTest, ASecondStartKeepsTheFirstCallbacks) {
  chrome_tab(kMeet);
  start();
  int second = 0;
  detector.start_detection([&](auto&, auto&, auto&, auto&) { ++second; }, [&] { ++second; });
  EXPECT_EQ(logged("[MeetingDetector] Already polling"), 1);
  loop.run_due();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(loop.repeating_tasks(), 1u);
}

TEST_F(DetectorTest, ACallbackMayStopDetection) {
  chrome_tab(kMeet);
  detector.start_detection([&](auto&, auto&, auto&, auto&) { detector.stop_detection(); }, [] {});
  loop.run_due();
  EXPECT_FALSE(detector.is_detecting());
  EXPECT_EQ(loop.pending_tasks(), 0u);
}

TEST_F(DetectorTest, LogLinesQuietWithoutDebugAndNumberedAcrossRestartsWithIt) {
  chrome_tab(kMeet);
  start();
  EXPECT_EQ(lines, Strings{"[MeetingDetector] Started polling every 2.0s"});
  loop.run_due();
  EXPECT_EQ(lines.back(), "[MeetingDetector] [12:00:00] NEW meeting: platform=google_meet source=browser url=" + kMeet +
                              " title=Meeting");
  lines.clear();
  loop.advance(4s);
  EXPECT_TRUE(lines.empty()) << "polls that change nothing print nothing without debug";

  meeting_detection::verbose_logging = true;
  loop.advance(2s);
  EXPECT_EQ(logged("] Poll #4 start"), 1);
  EXPECT_EQ(logged("] Same meeting (dedup): platform=google_meet url=" + kMeet), 1);
  detector.stop_detection();
  start();
  loop.run_due();
  EXPECT_EQ(logged("] Poll #5 start"), 1) << "the count goes on across stop and start";
  chrome_tab("https://example.com/");
  loop.advance(2s);
  EXPECT_EQ(logged("] Grace period: waiting..."), 1);
}

}  // namespace
