// Tier 2: asking running browsers for their tabs and reading the answers.
#include <sstream>

#include "detector_fixture.h"
#include "modules/meeting_detection/browser_scripts.h"

namespace {

using namespace testing_support;
using meeting_detection::BrowserTab;
using meeting_detection::supported_browsers;
using Strings = std::vector<std::string>;

std::vector<std::pair<std::string, std::string>> parsed(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& tab : MeetingDetector::parse_tab_lines("Test", text)) out.emplace_back(tab.url, tab.title);
  return out;
}

TEST(BrowserTabs, AnswerLinesToTabs) {
  using Tabs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::string text;
    Tabs tabs;
  };
  const std::vector<Case> cases = {
      {"https://a.test/|||A\nhttps://b.test/|||B\n", {{"https://a.test/", "A"}, {"https://b.test/", "B"}}},
      {"https://a.test/|||\n", {{"https://a.test/", ""}}},
      {"https://a.test/\n", {{"https://a.test/", ""}}},
      {"https://a.test/|||Title ||| more|||parts", {{"https://a.test/", "Title"}}},
      {"  \t https://a.test/ \t|||\t Padded title  \r\n", {{"https://a.test/", "Padded title"}}},
      {"\xC2\xA0https://a.test/|||T\xE2\x80\x83\n", {{"https://a.test/", "T"}}},
      {"chrome://settings/|||Settings\nfile:///tmp/x|||x\nftp://a.test/|||x\n", {}},
      {"HTTPS://a.test/|||upper-case scheme is not http", {}},
      {"about:blank|||Huddle: design\nabout:blank|||New Tab\nabout:blank#x|||Huddle: y",
       {{"about:blank", "Huddle: design"}}},
      {"about:blank|||HUDDLE: Design", {{"about:blank", "HUDDLE: Design"}}},
      {"|||no address\n\n   \n", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.tabs) << c.text;
}

TEST_F(DetectorTest, OnlyRunningBrowsersAreAskedInTableOrderUntilOneMatches) {
  EXPECT_FALSE(detector.detect_browser_meeting());
  EXPECT_TRUE(desk.script_calls.empty()) << "no supported browser runs";

  desk.add_app("com.apple.Safari", "Safari");
  desk.add_app(kChrome, "Google Chrome");
  desk.set_tabs("com.apple.Safari", {{"https://zoom.us/j/1", "Zoom"}});
  desk.set_tabs(kChrome, {{"https://example.com/", "News"}, {"https://meet.google.com/abc-defg-hij", "Meet"}});
  EXPECT_EQ(detector.detect_browser_meeting(),
            (DetectedMeeting{"google_meet", "Meet", "https://meet.google.com/abc-defg-hij", std::nullopt, "browser"}));
  ASSERT_EQ(desk.script_calls.size(), 1u) << "Chrome matched, Safari is not asked";
  EXPECT_EQ(desk.script_calls[0].bundle_id, kChrome);
  EXPECT_EQ(desk.script_calls[0].source, meeting_detection::kChromeScript);
  EXPECT_EQ(desk.script_calls[0].time_limit, std::chrono::milliseconds(2000));

  desk.set_tabs(kChrome, {{"https://example.com/", "News"}});
  desk.script_calls.clear();
  EXPECT_EQ(detector.detect_browser_meeting()->platform, "zoom");
  EXPECT_EQ(desk.script_calls.size(), 2u);
}

TEST_F(DetectorTest, AFailingBrowserCostsOnlyItselfAndIsLogged) {
  desk.add_app(kChrome, "Google Chrome");
  desk.add_app("com.microsoft.edgemac", "Microsoft Edge");
  desk.add_app("org.mozilla.firefox", "Firefox");
  desk.add_app("com.brave.Browser", "Brave Browser");
  desk.hang_script(kChrome);
  desk.script_answers["com.microsoft.edgemac"] = {os::ScriptOutcome::Kind::CompileError, {}, {}};
  desk.script_answers["org.mozilla.firefox"] = {os::ScriptOutcome::Kind::NoText, {}, {}};
  desk.set_tabs("com.brave.Browser", {{"https://teams.live.com/meet/1", "Call"}});

  EXPECT_EQ(detector.detect_browser_meeting()->platform, "teams");
  EXPECT_EQ(desk.script_calls.size(), 4u);
  EXPECT_EQ(lines, (Strings{"[MeetingDetector] AppleScript error for Google Chrome: no answer within 2000 ms",
                            "[MeetingDetector] AppleScript failed to compile for Microsoft Edge"}))
      << "only failures are written without debug";

  meeting_detection::verbose_logging = true;
  lines.clear();
  detector.detect_browser_meeting();
  EXPECT_EQ(logged("[MeetingDetector] Running apps: com.google.Chrome, com.microsoft.edgemac, org.mozilla.firefox, "
                   "com.brave.Browser"),
            1);
  EXPECT_EQ(logged("[MeetingDetector] Firefox: AppleScript returned no string output"), 1);
  EXPECT_EQ(logged("[MeetingDetector] Firefox: no tabs returned"), 1);
  EXPECT_EQ(logged("[MeetingDetector] Brave Browser: got 1 tabs"), 1);
}

TEST_F(DetectorTest, AnUnreadableBrowserIsReportedOncePerRunAndAgainAfterItRecovers) {
  const std::string error = "[MeetingDetector] AppleScript error for Google Chrome: no answer within 2000 ms";
  desk.add_app(kChrome, "Google Chrome");
  desk.hang_script(kChrome);
  start();
  loop.run_due();
  loop.advance(2s);
  loop.advance(2s);
  EXPECT_EQ(desk.script_calls.size(), 3u) << "still asked on every poll";
  EXPECT_EQ(logged(error), 1);

  desk.set_tabs(kChrome, {{"https://example.com/", "News"}});
  loop.advance(2s);
  desk.hang_script(kChrome);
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

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) out.push_back(line);
  return out;
}

// Script A as written for Microsoft Edge, and what each browser changes.
TEST(BrowserTabs, EachBrowserGetsItsOwnScriptText) {
  const auto& browsers = supported_browsers();
  ASSERT_EQ(browsers.size(), 6u);
  Strings ids;
  for (const auto& b : browsers) ids.push_back(b.bundle_id + "=" + b.name);
  EXPECT_EQ(ids, (Strings{"com.google.Chrome=Google Chrome", "com.apple.Safari=Safari",
                          "com.microsoft.edgemac=Microsoft Edge", "org.mozilla.firefox=Firefox",
                          "com.brave.Browser=Brave Browser", "company.thebrowser.Browser=Arc"}));

  const auto edge = lines_of(browsers[2].tab_script);
  ASSERT_EQ(edge.size(), 23u);
  EXPECT_EQ(edge[0], "    set output to \"\"");
  EXPECT_EQ(edge[1], "    tell application \"Microsoft Edge\"");
  EXPECT_EQ(edge[8], "");
  EXPECT_EQ(edge[16], "                        set output to output & tabUrl & \"|||\" & tabTitle & \"\\n\"");
  EXPECT_EQ(edge[22], "    return output");
  for (const auto& b : browsers) EXPECT_NE(b.tab_script.back(), '\n') << b.name << ": no line feed after the last line";

  auto renamed = [&](const std::string& name) {
    auto lines = edge;
    lines[1] = "    tell application \"" + name + "\"";
    return lines;
  };
  EXPECT_EQ(lines_of(browsers[4].tab_script), renamed("Brave Browser"));
  EXPECT_EQ(lines_of(browsers[5].tab_script), renamed("Arc"));

  auto chrome = renamed("Google Chrome");
  chrome.insert(chrome.begin() + 2,
                "        -- Put front window active tab first (so we prefer the meeting you're actually on)");
  chrome.insert(chrome.begin() + 10,
                "        -- Enumerate all tabs (best-effort; Chrome can mutate tab lists mid-iteration)");
  EXPECT_EQ(lines_of(browsers[0].tab_script), chrome);

  auto safari = renamed("Safari");
  safari[4] = "                set t0 to current tab of front window";
  safari[5] = "                set output to output & (URL of t0) & \"|||\" & (name of t0) & \"\\n\"";
  safari[15] = "                        set tabTitle to name of t";
  EXPECT_EQ(lines_of(browsers[1].tab_script), safari);

  EXPECT_EQ(lines_of(browsers[3].tab_script),
            (Strings{"    set output to \"\"", "    tell application \"Firefox\"",
                     "        set tabUrl to URL of front document", "        set tabTitle to name of front document",
                     "        set output to output & tabUrl & \"|||\" & tabTitle & \"\\n\"", "    end tell",
                     "    return output"}));
}

}  // namespace
