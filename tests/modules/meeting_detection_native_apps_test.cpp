// Tiers 1 and 1.5: meeting apps told apart by their window titles.
#include "detector_fixture.h"

namespace {

using namespace testing_support;
using Strings = std::vector<std::string>;

struct TitleCase {
  std::string bundle;
  std::string owner;
  std::string title;
  std::optional<std::string> platform;
};

TEST_F(DetectorTest, FrontmostMeetingAppIsJudgedByItsFrontmostTitledWindow) {
  const std::vector<TitleCase> cases = {
      {kZoom, "zoom.us", "Zoom", std::nullopt},
      {kZoom, "zoom.us", "Zoom Workplace", std::nullopt},
      {kZoom, "zoom.us", "Zoom - Free Account", std::nullopt},
      {kZoom, "zoom.us", "Zoom - Pro Account", std::nullopt},
      {kZoom, "zoom.us", "Zoom Meeting", "zoom"},
      {kZoom, "zoom.us", "Webinar 2", "zoom"},
      {kZoom, "zoom.us", "3 participants", "zoom"},
      {kZoom, "zoom.us", "zoom meeting", std::nullopt},
      {"com.microsoft.teams", "Microsoft Teams", "Daily call | Microsoft Teams", "teams"},
      {"com.microsoft.teams2", "Microsoft Teams", "MEETING with Ana", "teams"},
      {"com.microsoft.teams", "Microsoft Teams", "Chat | Microsoft Teams", std::nullopt},
      // The hub names its sections; a meeting window speaks of one.
      {"com.microsoft.teams2", "Microsoft Teams", "Meetings | Microsoft Teams", std::nullopt},
      {"com.microsoft.teams2", "Microsoft Teams", "Calls | Microsoft Teams", std::nullopt},
      {"com.microsoft.teams2", "Microsoft Teams", "Callum Reyes | Microsoft Teams", std::nullopt},
      {"com.tinyspeck.slackmacgap", "Slack", "Huddle: design", "slack"},
      {"com.tinyspeck.slackmacgap", "Slack", "Slack | huddle notes", "slack"},
      {"com.tinyspeck.slackmacgap", "Slack", "Slack | general", std::nullopt},
      {"com.apple.FaceTime", "FaceTime", "FaceTime", std::nullopt},
      {"com.apple.FaceTime", "FaceTime", "Jane Appleseed", "facetime"},
      {"com.cisco.webexmeetingsapp", "Webex", "Anything at all", "webex"},
      {"com.webex.meetingmanager", "Webex", "Webex", std::nullopt},
      {"com.cisco.webexmeetingsapp", "Webex", "Webex | Home", std::nullopt},
      {"com.cisco.webexmeetingsapp", "Webex", "Cisco Webex Meetings", std::nullopt},
      {"net.whatsapp.WhatsApp", "WhatsApp", "WhatsApp Video Call", "whatsapp"},
      {"net.whatsapp.WhatsApp", "WhatsApp", "WhatsApp", std::nullopt},
  };
  for (const auto& c : cases) {
    desk = {};
    desk.add_app(c.bundle, c.owner, true);
    desk.windows = std::vector<os::ScreenWindow>{{"Finder", "Desktop", 1}, {c.owner, "", 0}, {c.owner, c.title, 0}};
    auto meeting = detector.detect_native_app_meeting();
    ASSERT_EQ(meeting.has_value(), c.platform.has_value()) << c.bundle << " " << c.title;
    if (!meeting) continue;
    EXPECT_EQ(*meeting, (DetectedMeeting{*c.platform, std::nullopt, std::nullopt, c.bundle, "native_app"}));
  }
}

TEST_F(DetectorTest, NativeTierOneNeedsTheAppInFrontAndShown) {
  auto zoom_window = std::vector<os::ScreenWindow>{{"zoom.us", "Zoom Meeting", 0}};
  desk.windows = zoom_window;
  desk.add_app(kZoom, "zoom.us", false);
  EXPECT_FALSE(detector.detect_native_app_meeting()) << "running, not in front";
  desk = {};
  desk.windows = zoom_window;
  desk.add_app(kZoom, "zoom.us", true, true);
  EXPECT_FALSE(detector.detect_native_app_meeting()) << "hidden";

  desk = {};
  desk.add_app(kZoom, "zoom.us", true);
  desk.windows = std::vector<os::ScreenWindow>{{"zoom.us", "Zoom Workplace", 0}, {"zoom.us", "Zoom Meeting", 0}};
  EXPECT_FALSE(detector.detect_native_app_meeting()) << "only the frontmost titled window decides";
  desk.windows = std::nullopt;
  EXPECT_FALSE(detector.detect_native_app_meeting()) << "no window list";

  meeting_detection::verbose_logging = true;
  detector.detect_native_app_meeting();
  EXPECT_EQ(logged("[MeetingDetector] isAppInActiveMeeting(us.zoom.xos): no window title found"), 1);
}

TEST_F(DetectorTest, FloatingCallWindowsAreFoundBehindOtherApps) {
  // WhatsApp's titles come from the accessibility read first, else the window list.
  pid_t whatsapp = desk.add_app("net.whatsapp.WhatsApp", "WhatsApp");
  desk.titles[whatsapp] = Strings{"", "WhatsApp Video Call"};
  EXPECT_EQ(detector.detect_floating_call_meeting(),
            (DetectedMeeting{"whatsapp", std::nullopt, std::nullopt, "net.whatsapp.WhatsApp", "native_app"}));
  desk.titles[whatsapp] = std::nullopt;
  desk.windows = std::vector<os::ScreenWindow>{{"WhatsApp", "WhatsApp", 0}, {"WhatsApp", "WhatsApp Voice Call", 0}};
  EXPECT_EQ(detector.detect_floating_call_meeting()->platform, "whatsapp");
  desk.apps[0].hidden = true;
  EXPECT_FALSE(detector.detect_floating_call_meeting()) << "a hidden app is ignored";

  desk = {};
  desk.add_app("com.apple.FaceTime", "FaceTime");
  desk.windows = std::vector<os::ScreenWindow>{{"FaceTime", "FACETIME", 0}};
  EXPECT_FALSE(detector.detect_floating_call_meeting()) << "the main FaceTime window in any letter case";
  desk.windows->push_back({"FaceTime", "Jane Appleseed", 0});
  EXPECT_EQ(detector.detect_floating_call_meeting()->bundle_id, "com.apple.FaceTime");

  meeting_detection::verbose_logging = true;
  detector.detect_floating_call_meeting();
  EXPECT_EQ(logged("[MeetingDetector] Floating call detected: facetime - window: \"Jane Appleseed\""), 1);
}

}  // namespace
