// The C entries and the two bridges from the detector's callbacks to the
// C function pointers kept in globals. The bridges read the globals at each
// call, so a second start with new pointers takes effect at once.
#include <cstdlib>
#include <cstring>

#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detection.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/meeting_json.h"
#include "modules/meeting_detection/platforms.h"

using meeting_detection::MeetingDetector;

namespace {

MeetingDetectedCallback global_meeting_detected_callback = nullptr;
MeetingEndedCallback global_meeting_ended_callback = nullptr;

void detected_bridge(const std::string& platform, const std::optional<std::string>& title,
                     const std::optional<std::string>& url, const std::string& source) {
  using namespace meeting_detection;
  if (md_verbose_enabled())
    md_verbose("FFI: platform=" + platform + ", title=" + or_nil(title) + ", url=" + or_nil(url) +
               ", source=" + source);
  MeetingDetectedCallback callback = global_meeting_detected_callback;
  if (!callback) {
    md_log("FFI ERROR: callback is nil");
    return;
  }
  // Copies on purpose: the callback may stop detection, which frees the
  // meeting these references point into. The callee copies what it keeps.
  // NOLINTBEGIN(performance-unnecessary-copy-initialization)
  const std::string platform_text = platform, source_text = source;
  const std::optional<std::string> title_text = title, url_text = url;
  // NOLINTEND(performance-unnecessary-copy-initialization)
  callback(platform_text.c_str(), title_text ? title_text->c_str() : nullptr, url_text ? url_text->c_str() : nullptr,
           source_text.c_str());
}

void ended_bridge() {
  if (MeetingEndedCallback callback = global_meeting_ended_callback) callback();
}

}  // namespace

extern "C" {

int32_t startMeetingDetection(MeetingDetectedCallback on_detected, MeetingEndedCallback on_ended) {
  if (!on_detected) {
    meeting_detection::md_log("No callback provided");
    return 0;
  }
  global_meeting_detected_callback = on_detected;
  global_meeting_ended_callback = on_ended;
  MeetingDetector::shared().start_detection(detected_bridge, ended_bridge);
  return 1;
}

void stopMeetingDetection(void) {
  MeetingDetector::shared().stop_detection();
  global_meeting_detected_callback = nullptr;
  global_meeting_ended_callback = nullptr;
}

char* checkMeetingNow(void) {
  auto meeting = MeetingDetector::shared().check_now();
  if (!meeting) return nullptr;
  return strdup(meeting_detection::meeting_json(*meeting).c_str());
}

int32_t isDetectingMeetings(void) { return MeetingDetector::shared().is_detecting() ? 1 : 0; }

char* getPlatformDisplayName(const char* platform) {
  if (!platform) return nullptr;
  for (const auto& row : meeting_detection::meeting_platforms())
    if (row.id == platform) return strdup(row.display_name.c_str());
  return nullptr;
}

int32_t setMeetingDetectionDebug(int32_t enabled) {
  bool previous = meeting_detection::verbose_logging;
  meeting_detection::verbose_logging = enabled != 0;
  return previous ? 1 : 0;
}

char* getAutomationDeniedBrowsers(void) { return strdup("[]"); }

}  // extern "C"
