// The detector's rules for meetings in a browser tab: when a browser's session is read,
// how long a closed tab's meeting lasts, and which tab is still the same meeting.
#include "detector_fixture.h"

namespace {

using namespace testing_support;
using Strings = std::vector<std::string>;

const std::string kMeet = "https://meet.google.com/abc-defg-hij";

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

}  // namespace
