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

MeetingDetectedCallback globalMeetingDetectedCallback = nullptr;
MeetingEndedCallback globalMeetingEndedCallback = nullptr;

void detectedBridge(const std::string& platform, const std::optional<std::string>& title,
                    const std::optional<std::string>& url, const std::string& source) {
  using namespace meeting_detection;
  if (mdVerboseEnabled())
    mdVerbose("FFI: platform=" + platform + ", title=" + orNil(title) + ", url=" + orNil(url) + ", source=" + source);
  MeetingDetectedCallback callback = globalMeetingDetectedCallback;
  if (!callback) {
    mdLog("FFI ERROR: callback is nil");
    return;
  }
  // The strings outlive the call; the callee copies what it keeps.
  const std::string platformText = platform, sourceText = source;
  const std::optional<std::string> titleText = title, urlText = url;
  callback(platformText.c_str(), titleText ? titleText->c_str() : nullptr, urlText ? urlText->c_str() : nullptr,
           sourceText.c_str());
}

void endedBridge() {
  if (MeetingEndedCallback callback = globalMeetingEndedCallback) callback();
}

}  // namespace

extern "C" {

int32_t startMeetingDetection(MeetingDetectedCallback onDetected, MeetingEndedCallback onEnded) {
  if (!onDetected) {
    meeting_detection::mdLog("No callback provided");
    return 0;
  }
  globalMeetingDetectedCallback = onDetected;
  globalMeetingEndedCallback = onEnded;
  MeetingDetector::shared().startDetection(detectedBridge, endedBridge);
  return 1;
}

void stopMeetingDetection(void) {
  MeetingDetector::shared().stopDetection();
  globalMeetingDetectedCallback = nullptr;
  globalMeetingEndedCallback = nullptr;
}

char* checkMeetingNow(void) {
  auto meeting = MeetingDetector::shared().checkNow();
  if (!meeting) return nullptr;
  return strdup(meeting_detection::meetingJson(*meeting).c_str());
}

int32_t isDetectingMeetings(void) { return MeetingDetector::shared().isDetecting() ? 1 : 0; }

char* getPlatformDisplayName(const char* platform) {
  if (!platform) return nullptr;
  for (const auto& row : meeting_detection::MEETING_PLATFORMS())
    if (row.id == platform) return strdup(row.displayName.c_str());
  return nullptr;
}

int32_t setMeetingDetectionDebug(int32_t enabled) {
  bool previous = meeting_detection::MEETING_DETECTION_DEBUG_ENABLED;
  meeting_detection::MEETING_DETECTION_DEBUG_ENABLED = enabled != 0;
  return previous ? 1 : 0;
}

char* getAutomationDeniedBrowsers(void) { return strdup("[]"); }

}  // extern "C"
