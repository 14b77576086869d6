// Whether one browser tab is a meeting, and of which platform.
#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {
namespace {

bool isLowerLetters(std::string_view text) {
  for (char ch : text)
    if (ch < 'a' || ch > 'z') return false;
  return true;
}

// "abc-defg-hij" and nothing around it.
bool isMeetCode(std::string_view code) {
  return code.size() == 12 && code[3] == '-' && code[8] == '-' && isLowerLetters(code.substr(0, 3)) &&
         isLowerLetters(code.substr(4, 4)) && isLowerLetters(code.substr(9, 3));
}

}  // namespace

std::optional<DetectedMeeting> MeetingDetector::matchUrlToPlatform(const std::string& url, const std::string& title) {
  const std::string u = lowercased(url);
  const std::string t = lowercased(title);
  auto meeting = [&](const std::string& platform, bool withTitle) {
    std::optional<std::string> kept;
    if (withTitle && !title.empty()) kept = title;
    return DetectedMeeting{platform, kept, url, std::nullopt, "browser"};
  };

  if (contains(t, "huddle:")) {
    mdVerbose("Slack Huddle detected by title: " + quoted(title));
    return meeting("slack", false);
  }
  // The table's patterns are lower case already.
  for (const auto& platform : MEETING_PLATFORMS())
    for (const auto& pattern : platform.urlPatterns)
      if (contains(u, pattern)) return meeting(platform.id, true);

  const std::string meetHost = kGoogleMeetHost;
  if (auto at = u.find(meetHost); at != std::string::npos) {
    std::string code = u.substr(at + meetHost.size());
    code = code.substr(0, code.find_first_of("?#"));
    if (isMeetCode(code) || startsWith(code, "lookup/")) return meeting("google_meet", true);
  }
  return std::nullopt;
}

}  // namespace meeting_detection
