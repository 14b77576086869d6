// Which tab addresses show one meeting room, platform by platform: a page
// rewrites its path, query or fragment as the meeting goes on, and the room
// its platform's addresses name stays.
#include "detector_fixture.h"

namespace {

using namespace testing_support;

enum class Tab { Same, Other, Unknown };

TEST(MeetingRoom, EachPlatformsAddressesOfOneRoom) {
  struct Case {
    std::string held;   // the address the meeting was found at, in tab "t1"
    std::string shown;  // what a tab shows now
    Tab tab;
    bool same;
    std::string held_title = "";
  };
  const std::string teams = "https://teams.microsoft.com/l/meetup-join/";
  const std::vector<Case> cases = {
      // Zoom: the web client joins, starts, and a /j/ link leads to it.
      {"https://zoom.us/wc/join/123456789", "https://zoom.us/wc/123456789/start", Tab::Same, true},
      {"https://zoom.us/wc/join/123456789", "https://zoom.us/wc/123456789/start", Tab::Unknown, true},
      {"https://us02web.zoom.us/j/123456789?pwd=x", "https://app.zoom.us/wc/123456789/join?pwd=x", Tab::Same, true},
      {"https://zoom.us/wc/join/123456789", "https://zoom.us/wc/987654321/start", Tab::Same, false},
      {"https://zoom.us/wc/join/123456789", "https://zoom.us/wc/123456789/start", Tab::Other, false},
      {"https://zoom.us/wc/123456789/start", "https://zoom.us/signin", Tab::Same, false},
      // A personal link leads its tab on to the room; another tab is another meeting.
      {"https://zoom.us/my/ana", "https://zoom.us/wc/123456789/join", Tab::Same, true},
      {"https://zoom.us/my/ana", "https://zoom.us/wc/123456789/join", Tab::Unknown, false},
      {"https://zoom.us/my/ana", "https://zoom.us/my/bo", Tab::Same, false},
      // Meet: the code is the room; a nickname leads to one.
      {"https://meet.google.com/abc-defg-hij", "https://meet.google.com/abc-defg-hij?authuser=0", Tab::Same, true},
      {"https://meet.google.com/abc-defg-hij", "https://meet.google.com/ABC-DEFG-HIJ#chat", Tab::Unknown, true},
      {"https://meet.google.com/lookup/team-sync", "https://meet.google.com/abc-defg-hij?hs=179", Tab::Same, true},
      {"https://meet.google.com/abc-defg-hij", "https://meet.google.com/xyz-abcd-efg", Tab::Same, false},
      {"https://meet.google.com/abc-defg-hij", "https://meet.google.com/", Tab::Same, false},
      // Teams: the meeting's thread, however the page escapes it.
      {teams + "19%3ameeting_Yj%40thread.v2/0?context=%7b%7d", teams + "19:meeting_Yj@thread.v2/0?anon=true", Tab::Same,
       true},
      {teams + "19%3ameeting_Yj%40thread.v2/0", teams + "19%3ameeting_Zk%40thread.v2/0", Tab::Same, false},
      {"https://teams.live.com/meet/9312?p=x", "https://teams.live.com/meet/9312", Tab::Same, true},
      {"https://teams.live.com/meet/9312", "https://teams.live.com/meet/9313", Tab::Same, false},
      // Webex: a site's personal room, by its meet or its join link.
      {"https://acme.webex.com/join/ana", "https://acme.webex.com/meet/ana", Tab::Same, true},
      {"https://acme.webex.com/meet/ana", "https://other.webex.com/meet/ana", Tab::Same, false},
      {"https://acme.webex.com/meet/ana", "https://acme.webex.com/meet/bo", Tab::Same, false},
      // FaceTime links carry their key in the fragment: the tab tells them apart.
      {"https://facetime.apple.com/join#v=1&p=AbC", "https://facetime.apple.com/join#v=1&p=AbC&k=x", Tab::Same, true},
      // Slack: the huddle's team and channel; a huddle window found by its title.
      {"https://app.slack.com/huddle/T01/C02", "https://app.slack.com/huddle/T01/C02?x=1", Tab::Same, true},
      {"https://app.slack.com/huddle/T01/C02", "https://app.slack.com/huddle/T01/C03", Tab::Same, false},
      {"about:blank", "about:blank", Tab::Same, true, "Huddle: #design"},
      {"about:blank", "https://app.slack.com/huddle/T01/C02", Tab::Same, false, "Huddle: #design"},
  };
  for (const auto& c : cases) {
    auto held = MeetingDetector::match_url_to_platform(c.held, c.held_title);
    ASSERT_TRUE(held) << c.held;
    held->tab_id = "t1";
    const std::string tab = c.tab == Tab::Same ? "t1" : c.tab == Tab::Other ? "t2" : "";
    EXPECT_EQ(MeetingDetector::shows_meeting(*held, tab, c.shown), c.same) << c.held << " -> " << c.shown;
  }
}

}  // namespace
