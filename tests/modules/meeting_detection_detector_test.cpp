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

TEST_F(DetectorTest, ABrowserWritingItsSessionIsLookedAtAtOnceNotAtTheNextPoll) {
  chrome_tab("https://example.com/");
  start();
  loop.run_due();  // t=0: nothing
  loop.advance(500ms);
  chrome_tab(kMeet);
  ASSERT_TRUE(desk.tabs_changed) << "the detector listens while it runs";
  desk.tabs_changed();
  loop.run_due();
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet}) << "at t=0.5, not at the poll of t=2";
  loop.advance(1500ms);
  EXPECT_EQ(events.size(), 1u);

  detector.stop_detection();
  EXPECT_FALSE(desk.tabs_changed) << "nobody listens once stopped";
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

TEST_F(DetectorTest, AClosedTabsGraceCountsFromItsRecordedCloseNeverFromLaterThanTheLastSighting) {
  struct Case {
    const char* name;
    std::chrono::milliseconds closed_at;  // by the browser's clock, from t=0
    std::chrono::milliseconds ended_at;
  };
  const std::vector<Case> cases = {
      {"closed at t=0.5, recorded at t=3: ends at t=5.5, between polls", 500ms, 5500ms},
      {"a close from before the meeting was reported", -60000ms, 8000ms},
      {"a close stamped after the last sighting (clock skew)", 10000ms, 8000ms},
  };
  for (const auto& c : cases) {
    detector.stop_detection();
    desk = {};
    events.clear();
    chrome_tab(kMeet);
    start();
    loop.run_due();  // t=0: seen
    const auto wall_zero = loop.wall_now();
    loop.advance(2s);  // t=2: still seen, the browser has not recorded the close yet
    loop.advance(1s);  // t=3: the browser records it
    desk.close_tab(kChrome, kMeet, wall_zero + c.closed_at);
    desk.tabs_changed();
    std::chrono::milliseconds at = 3s;
    while (events.size() < 2 && at < 20s) {
      loop.advance(100ms);
      at += 100ms;
    }
    EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"})) << c.name;
    EXPECT_EQ(at.count(), c.ended_at.count()) << c.name;
  }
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

// Tolvek's own "Open Tolvek" buttons bring it to the front during a meeting:
// that must not cut an automatic recording in two.
TEST_F(DetectorTest, AHeldBrowserMeetingStaysWhileItsTabIsOpenWhateverIsInFront) {
  chrome_tabs({{"https://example.com/", "News"}, {kMeet, "Meet"}});
  desk.add_app(kTolvek, "Tolvek");
  desk.bring_to_front(kChrome);
  start();
  loop.run_due();
  desk.bring_to_front(kTolvek);
  loop.advance(30s);
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet}) << "Tolvek in front does not end it";

  desk.tabs[kChrome].tabs[0].active = true;
  desk.tabs[kChrome].tabs[1].active = false;
  loop.advance(10s);
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet}) << "nor another tab shown in front of it";

  chrome_tabs({{"https://example.com/", "News"}, {"https://meet.google.com/xyz-abcd-efg", "Meet"}});
  loop.advance(4s);
  EXPECT_EQ(events.size(), 1u) << "within the grace time";
  loop.advance(2s);
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"})) << "the tab went to another room";
}

// Meet rewrites its address once the user has joined (?authuser=0), Zoom's
// web client moves from /wc/join/<id> to /wc/<id>/start: the tab still shows
// the same meeting room, so it is the same meeting, whether Tolvek is in
// front or not. Another room, or the room in another tab, is not.
TEST_F(DetectorTest, ABrowserMeetingIsTheSameWhileItsTabShowsTheSameRoom) {
  const std::string other_room = "https://meet.google.com/xyz-abcd-efg";
  const std::string zoom_joining = "https://zoom.us/wc/join/123456789";
  struct Case {
    const char* name;
    std::function<void(DetectorTest&)> change;
    bool same;
    std::string from = kMeet;
  };
  auto meet_tab_shows = [](std::string url) {
    return [url](DetectorTest& t) { t.chrome_tabs({{"https://example.com/", "News"}, {url, "Meet"}}); };
  };
  const std::vector<Case> cases = {
      {"a new query", meet_tab_shows(kMeet + "?authuser=0"), true},
      {"a new fragment", meet_tab_shows(kMeet + "#chat"), true},
      {"a new path in the same room", meet_tab_shows("https://zoom.us/wc/123456789/start"), true, zoom_joining},
      {"another room", meet_tab_shows(other_room), false},
      {"another room on a new path", meet_tab_shows("https://zoom.us/wc/987654321/start"), false, zoom_joining},
      {"the same room in another tab",
       [&](DetectorTest& t) {
         t.chrome_tabs({{"https://example.com/", "News"}, {"https://example.com/", "News"}, {kMeet, "Meet"}});
         t.desk.tabs[kChrome].tabs[2].active = true;
       },
       false},
  };
  for (const bool tolvek_in_front : {false, true}) {
    for (const auto& c : cases) {
      detector.stop_detection();
      desk = {};
      events.clear();
      meet_tab_shows(c.from)(*this);
      desk.tabs[kChrome].tabs[1].active = true;
      desk.add_app(kTolvek, "Tolvek");
      desk.bring_to_front(kChrome);
      start();
      loop.run_due();
      ASSERT_EQ(events.size(), 1u) << c.name;
      const std::string detected = events[0];
      if (tolvek_in_front) desk.bring_to_front(kTolvek);
      c.change(*this);
      loop.advance(20s);
      const std::string name = std::string(c.name) + (tolvek_in_front ? ", Tolvek in front" : "");
      if (c.same)
        EXPECT_EQ(events, Strings{detected}) << name;
      else if (tolvek_in_front)
        EXPECT_EQ(events, (Strings{detected, "ended"})) << name;
      else
        EXPECT_EQ(events.size(), 2u) << name << ": reported as a new meeting";
    }
  }
}

// Firefox drawing natively on Wayland shows no X11 window: its tabs are read all the same.
TEST_F(DetectorTest, ABrowserWithoutAWindowHereIsStillRead) {
  desk.windowless_browsers.insert(kChrome);
  desk.set_tabs(kChrome, {{kMeet, "Meet"}});
  start();
  loop.run_due();
  EXPECT_EQ(events, Strings{"detected google_meet " + kMeet});
  EXPECT_EQ(desk.tab_reads, Strings{kChrome});

  desk.windowless_browsers.clear();
  loop.advance(6s);
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"})) << "the browser stopped";
  EXPECT_EQ(logged("Cannot read the tabs"), 0) << "a browser that does not run is no failure";
}

TEST_F(DetectorTest, AHeldBrowserMeetingEndsWhenItsTabClosesOrItsBrowserStops) {
  for (const bool quit_browser : {false, true}) {
    events.clear();
    chrome_tab(kMeet);
    desk.add_app(kTolvek, "Tolvek");
    desk.bring_to_front(kChrome);
    start();
    loop.run_due();
    desk.bring_to_front(kTolvek);
    if (quit_browser)
      desk.remove_app(kChrome);
    else
      chrome_tab("https://example.com/");
    loop.advance(6s);
    EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"})) << quit_browser;
    detector.stop_detection();
    desk = {};
  }
}

TEST_F(DetectorTest, ABrowserReadNotYetDoneHoldsNothing) {
  chrome_tab(kMeet);
  desk.add_app(kTolvek, "Tolvek");
  desk.bring_to_front(kChrome);
  start();
  loop.run_due();
  desk.bring_to_front(kTolvek);
  desk.read_pending(kChrome);
  loop.advance(6s);
  EXPECT_EQ(events, (Strings{"detected google_meet " + kMeet, "ended"})) << "a read not done yet holds nothing";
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
