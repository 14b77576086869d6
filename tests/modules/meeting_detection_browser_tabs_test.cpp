// Tier 2: the running browsers' open tabs, and which of them can be meetings.
#include "detector_fixture.h"

namespace {

using namespace testing_support;
using Strings = std::vector<std::string>;

TEST(BrowserTabs, OnlyWebPagesAndBlankHuddleWindowsMayBeMeetings) {
  struct Case {
    std::string url, title;
    bool kept;
  };
  const Case cases[] = {
      {"https://a.test/", "A", true},
      {"http://a.test/", "", true},
      {"chrome://settings/", "Settings", false},
      {"file:///tmp/x", "x", false},
      {"ftp://a.test/", "x", false},
      {"HTTPS://a.test/", "upper-case scheme is not http", false},
      {"about:blank", "Huddle: design", true},
      {"about:blank", "HUDDLE: Design", true},
      {"about:blank", "New Tab", false},
      {"about:blank#x", "Huddle: y", false},
      {"", "no address", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MeetingDetector::may_be_meeting({c.url, c.title, false, {}}), c.kept) << c.url << " " << c.title;
}

TEST_F(DetectorTest, OnlyRunningBrowsersAreAskedInTableOrderUntilOneMatches) {
  EXPECT_FALSE(detector.detect_browser_meeting());
  EXPECT_TRUE(desk.tab_reads.empty()) << "no supported browser runs";

  desk.add_app("com.apple.Safari", "Safari");
  desk.add_app(kChrome, "Google Chrome");
  desk.set_tabs("com.apple.Safari", {{"https://zoom.us/j/1", "Zoom"}});
  desk.set_tabs(kChrome, {{"https://example.com/", "News"}, {"https://meet.google.com/abc-defg-hij", " Meet "}});
  EXPECT_EQ(detector.detect_browser_meeting(),
            (DetectedMeeting{"google_meet", "Meet", "https://meet.google.com/abc-defg-hij", std::nullopt, "browser",
                             "com.google.Chrome#1"}))
      << "the meeting knows the tab it is in";
  EXPECT_EQ(desk.tab_reads, Strings{kChrome}) << "Chrome matched, Safari is not asked";

  desk.set_tabs(kChrome, {{"https://example.com/", "News"}});
  desk.tab_reads.clear();
  EXPECT_EQ(detector.detect_browser_meeting()->platform, "zoom");
  EXPECT_EQ(desk.tab_reads.size(), 2u);
}

TEST_F(DetectorTest, TheTabItsWindowShowsInFrontIsMatchedFirst) {
  desk.add_app(kChrome, "Google Chrome");
  desk.tabs[kChrome] = {true,
                        {{"https://zoom.us/j/1", "Left open", false, "1"},
                         {"https://meet.google.com/abc-defg-hij", "On it", true, "2"},
                         {"https://teams.live.com/meet/2", "Other window's", true, "3"}},
                        {},
                        {}};
  EXPECT_EQ(detector.detect_browser_meeting()->platform, "google_meet");
}

TEST_F(DetectorTest, AFailingOrUnreadBrowserCostsOnlyItselfAndIsLogged) {
  desk.add_app(kChrome, "Google Chrome");
  desk.add_app("com.microsoft.edgemac", "Microsoft Edge");
  desk.add_app("org.mozilla.firefox", "Firefox");
  desk.add_app("com.brave.Browser", "Brave Browser");
  desk.read_pending("com.microsoft.edgemac");
  desk.set_tabs("org.mozilla.firefox", {{"about:newtab", ""}});
  desk.set_tabs("com.brave.Browser", {{"https://teams.live.com/meet/1", "Call"}});

  EXPECT_EQ(detector.detect_browser_meeting()->platform, "teams");
  EXPECT_EQ(desk.tab_reads.size(), 4u);
  EXPECT_EQ(lines, (Strings{"[MeetingDetector] Cannot read the tabs of Google Chrome: no session file"}))
      << "only failures are written without debug; a read under way is none";

  meeting_detection::verbose_logging = true;
  lines.clear();
  detector.detect_browser_meeting();
  EXPECT_EQ(logged("[MeetingDetector] Running apps: com.google.Chrome, com.microsoft.edgemac, org.mozilla.firefox, "
                   "com.brave.Browser"),
            1);
  EXPECT_EQ(logged("[MeetingDetector] Microsoft Edge: tabs not read yet"), 1);
  EXPECT_EQ(logged("[MeetingDetector] Firefox: Parsed 0 tabs"), 1);
  EXPECT_EQ(logged("[MeetingDetector] Firefox: no tabs returned"), 1);
  EXPECT_EQ(logged("[MeetingDetector] Brave Browser: got 1 tabs"), 1);
}

TEST_F(DetectorTest, AnUnreadableBrowserIsReportedOncePerRunAndAgainAfterItRecovers) {
  const std::string error = "[MeetingDetector] Cannot read the tabs of Google Chrome: no session file";
  desk.add_app(kChrome, "Google Chrome");
  start();
  loop.run_due();
  loop.advance(2s);
  loop.advance(2s);
  EXPECT_EQ(desk.tab_reads.size(), 3u) << "still asked on every poll";
  EXPECT_EQ(logged(error), 1);

  desk.set_tabs(kChrome, {{"https://example.com/", "News"}});
  loop.advance(2s);
  desk.tabs.erase(kChrome);
  loop.advance(2s);
  loop.advance(2s);
  EXPECT_EQ(logged(error), 2) << "a new failure after an answer is news";

  detector.stop_detection();
  start();
  loop.run_due();
  EXPECT_EQ(logged(error), 3) << "a new detection run reports it again";
}

TEST_F(DetectorTest, TheMatchLineShowsNinetyCharactersAndTheMeetingKeepsTheWholeAddress) {
  const std::string url = "https://zoom.us/j/1?pwd=" + std::string(200, 'x');
  chrome_tabs({{url, ""}});
  meeting_detection::verbose_logging = true;
  EXPECT_EQ(detector.detect_browser_meeting()->url, url);
  EXPECT_EQ(logged("[MeetingDetector] Google Chrome: MATCH platform=zoom url=" + url.substr(0, 90)), 1);
  EXPECT_EQ(logged(url.substr(0, 91)), 0);
}

}  // namespace
