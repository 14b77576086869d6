// Whether one browser tab is a meeting, and of which platform.
#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/meeting_room.h"
#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {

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

  // Meet's addresses carry the meeting code (or a nickname) right after the host.
  if (meeting_room("google_meet", url)) return meeting("google_meet", true);
  return std::nullopt;
}

}  // namespace meeting_detection
