// Whether one browser tab is a meeting, and of which platform.
#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {
namespace {

bool is_lower_letters(std::string_view text) {
  for (char ch : text)
    if (ch < 'a' || ch > 'z') return false;
  return true;
}

// "abc-defg-hij" and nothing around it.
bool is_meet_code(std::string_view code) {
  return code.size() == 12 && code[3] == '-' && code[8] == '-' && is_lower_letters(code.substr(0, 3)) &&
         is_lower_letters(code.substr(4, 4)) && is_lower_letters(code.substr(9, 3));
}

}  // namespace

std::optional<DetectedMeeting> MeetingDetector::match_url_to_platform(const std::string& url,
                                                                      const std::string& title) {
  const std::string u = lowercased(url);
  const std::string t = lowercased(title);
  auto meeting = [&](const std::string& platform, bool with_title) {
    std::optional<std::string> kept;
    if (with_title && !title.empty()) kept = title;
    return DetectedMeeting{platform, kept, url, std::nullopt, "browser"};
  };

  if (contains(t, "huddle:")) {
    md_verbose("Slack Huddle detected by title: " + quoted(title));
    return meeting("slack", false);
  }
  // The table's patterns are lower case already.
  for (const auto& platform : meeting_platforms())
    for (const auto& pattern : platform.url_patterns)
      if (contains(u, pattern)) return meeting(platform.id, true);

  const std::string meet_host = kGoogleMeetHost;
  if (auto at = u.find(meet_host); at != std::string::npos) {
    std::string code = u.substr(at + meet_host.size());
    code = code.substr(0, code.find_first_of("?#"));
    if (is_meet_code(code) || starts_with(code, "lookup/")) return meeting("google_meet", true);
  }
  return std::nullopt;
}

}  // namespace meeting_detection
