// Whether a tab is a meeting: the title rule, the URL patterns and Meet codes.
#include "detector_fixture.h"
#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace {

using namespace testing_support;

struct UrlCase {
  std::string url;
  std::string title;
  std::optional<std::string> platform;
};

TEST(UrlMatching, TabsToPlatforms) {
  const std::vector<UrlCase> cases = {
      {"about:blank", "Huddle: #design", "slack"},
      {"https://example.com/", "huddle: standup", "slack"},
      {"https://example.com/", "Huddle notes", std::nullopt},
      {"https://example.com/", "\xC3\x89QUIPE HUDDLE: Design", "slack"},
      {"https://app.slack.com/huddle/T01/C02", "Slack", "slack"},
      {"https://zoom.us/j/123456789?pwd=x", "Zoom", "zoom"},
      {"HTTPS://ZOOM.US/J/123456789", "Zoom", "zoom"},
      {"https://us02web.zoom.us/wc/123/join", "", "zoom"},
      {"https://zoom.us/my/ana", "", "zoom"},
      {"https://zoom.us/signin", "", std::nullopt},
      {"https://teams.microsoft.com/l/meetup-join/19%3ameeting", "", "teams"},
      {"https://teams.live.com/meet/9312", "", "teams"},
      {"https://teams.microsoft.com/_#/conversations", "", std::nullopt},
      {"https://acme.webex.com/meet/ana", "", "webex"},
      {"https://acme.webex.com/join/ana", "", "webex"},
      {"https://webex.com/meet/ana", "", std::nullopt},
      {"https://facetime.apple.com/join#v=1&p=x", "", "facetime"},
      {"https://meet.google.com/abc-defg-hij", "Meet", "google_meet"},
      {"https://meet.google.com/abc-defg-hij?authuser=0", "", "google_meet"},
      {"https://meet.google.com/abc-defg-hij#", "", "google_meet"},
      {"https://meet.google.com/ABC-DEFG-HIJ", "", "google_meet"},
      {"https://meet.google.com/lookup/team-sync", "", "google_meet"},
      {"https://meet.google.com/abc-defg-hij/", "", std::nullopt},
      {"https://meet.google.com/abcd-efg-hij", "", std::nullopt},
      {"https://meet.google.com/xabc-defg-hij", "", std::nullopt},
      {"https://meet.google.com/", "", std::nullopt},
      {"https://meet.google.com/landing", "", std::nullopt},
      {"https://example.com/", "", std::nullopt},
      {"", "", std::nullopt},
      // Two rows' patterns in one address: the earlier row wins.
      {"https://app.slack.com/huddle/x?next=https://zoom.us/j/1", "", "zoom"},
  };
  for (const auto& c : cases) {
    auto meeting = MeetingDetector::match_url_to_platform(c.url, c.title);
    ASSERT_EQ(meeting.has_value(), c.platform.has_value()) << c.url << " / " << c.title;
    if (meeting) {
      EXPECT_EQ(meeting->platform, *c.platform) << c.url;
    }
  }
}

TEST(UrlMatching, PatternsAreLowerCaseSoTheyMeetLowerCasedAddresses) {
  for (const auto& platform : meeting_detection::meeting_platforms())
    for (const auto& pattern : platform.url_patterns) EXPECT_EQ(pattern, meeting_detection::lowercased(pattern));
}

TEST(UrlMatching, TheResultCarriesTheTabAsItWas) {
  auto zoom = MeetingDetector::match_url_to_platform("https://Zoom.us/j/1", "  Team Sync ");
  EXPECT_EQ(zoom, (DetectedMeeting{"zoom", "  Team Sync ", "https://Zoom.us/j/1", std::nullopt, "browser"}));
  EXPECT_FALSE(MeetingDetector::match_url_to_platform("https://zoom.us/j/1", "")->title);
  EXPECT_FALSE(MeetingDetector::match_url_to_platform("about:blank", "Huddle: design")->title)
      << "the Slack title rule never keeps the title";
}

}  // namespace
