#include "modules/meeting_detection/meeting_detector.h"

#include "modules/meeting_detection/md_log.h"

namespace meeting_detection {

DetectorServices DetectorServices::system() {
  return {&os::system_running_apps(), &os::system_window_list(), &os::system_app_scripts(), &glibPollScheduler()};
}

MeetingDetector& MeetingDetector::shared() {
  static MeetingDetector* detector = new MeetingDetector(DetectorServices::system());  // lives to process end
  return *detector;
}

MeetingDetector::~MeetingDetector() {
  if (pendingStart) services_.scheduler->cancel(*pendingStart);
  if (pollingTimer) services_.scheduler->cancel(*pollingTimer);
}

void MeetingDetector::startDetection(DetectedFn onMeetingDetected, EndedFn onMeetingEnded) {
  if (isPolling) {
    mdLog("Already polling");
    return;
  }
  detectionCallback = std::move(onMeetingDetected);
  meetingEndedCallback = std::move(onMeetingEnded);
  reportedBrowserFailures.clear();
  isPolling = true;
  // The first poll runs from the main loop, never inside the caller; a stop
  // before it runs cancels it, so a start, stop and start leaves one timer.
  pendingStart = services_.scheduler->defer([this] { deferredStart(); });
  mdLog("Started polling every 2.0s");
}

void MeetingDetector::deferredStart() {
  pendingStart.reset();
  if (!isPolling || pollingTimer) return;
  pollingTimer = services_.scheduler->repeat(pollingInterval, [this] { poll(); });
  poll();
}

void MeetingDetector::stopDetection() {
  isPolling = false;
  if (pendingStart) services_.scheduler->cancel(*pendingStart);
  pendingStart.reset();
  if (pollingTimer) services_.scheduler->cancel(*pollingTimer);
  pollingTimer.reset();
  lastDetectedMeeting.reset();
  lastMeetingSeenTime.reset();
  detectionCallback = nullptr;
  meetingEndedCallback = nullptr;
  mdLog("Stopped polling");
}

std::optional<DetectedMeeting> MeetingDetector::checkNow() { return detectMeeting(); }

void MeetingDetector::poll() {
  if (!isPolling) return;
  ++pollCount;
  const std::string stamp = "[" + services_.scheduler->timeOfDay() + "] ";
  if (mdVerboseEnabled()) mdVerbose(stamp + "Poll #" + std::to_string(pollCount) + " start");

  auto meeting = detectMeeting();
  auto now = services_.scheduler->now();
  if (meeting) {
    lastMeetingSeenTime = now;
    const std::string url = orNil(meeting->url);
    if (mdVerboseEnabled())
      mdVerbose(stamp + "Found meeting: " + meeting->platform + " via " + meeting->source + " url=" + url);
    if (isSameMeeting(*meeting, lastDetectedMeeting)) {
      if (mdVerboseEnabled()) mdVerbose(stamp + "Same meeting (dedup): platform=" + meeting->platform + " url=" + url);
      return;
    }
    lastDetectedMeeting = meeting;
    mdLog(stamp + "NEW meeting: platform=" + meeting->platform + " source=" + meeting->source + " url=" + url +
          " title=" + orNil(meeting->title));
    // A copy: the callback may stop detection, which drops the stored one.
    if (auto callback = detectionCallback) callback(meeting->platform, meeting->title, meeting->url, meeting->source);
    return;
  }

  mdVerbose(stamp + "No meeting detected");
  if (!lastDetectedMeeting) return;
  // Only a new meeting needs its app in front: one the user is in stays held
  // while they look at another window, so a recording is not cut in two.
  if (lastDetectedMeeting->source == "native_app" && lastDetectedMeeting->bundleId &&
      isNativeMeetingStillOpen(*lastDetectedMeeting->bundleId)) {
    lastMeetingSeenTime = now;
    mdVerbose(stamp + "Held meeting still open: " + lastDetectedMeeting->platform);
    return;
  }
  if (now - *lastMeetingSeenTime >= meetingEndGracePeriod) {
    mdLog(stamp + "Meeting ended (grace period 5.0s)");
    lastDetectedMeeting.reset();
    lastMeetingSeenTime.reset();
    if (auto callback = meetingEndedCallback) callback();
  } else {
    mdVerbose(stamp + "Grace period: waiting...");
  }
}

bool MeetingDetector::isSameMeeting(const DetectedMeeting& current, const std::optional<DetectedMeeting>& previous) {
  if (!previous) return false;
  if (current.platform != previous->platform) return false;
  if (current.url && previous->url) return *current.url == *previous->url;
  if (current.bundleId && previous->bundleId) return *current.bundleId == *previous->bundleId;
  return false;
}

std::optional<DetectedMeeting> MeetingDetector::detectMeeting() {
  if (auto front = services_.apps->frontmost(); front && front->bundle_id == TOLVEK_BUNDLE_ID) {
    mdVerbose("Tolvek is frontmost app, skipping meeting detection");
    return std::nullopt;
  }
  mdVerbose("Checking Tier 1: Native apps (frontmost)...");
  if (auto meeting = detectNativeAppMeeting()) {
    mdVerbose("Tier 1 found: " + meeting->platform);
    return meeting;
  }
  mdVerbose("Tier 1: none");
  mdVerbose("Checking Tier 1.5: Floating call windows (WhatsApp, FaceTime)...");
  if (auto meeting = detectFloatingCallMeeting()) {
    mdVerbose("Tier 1.5 found: " + meeting->platform);
    return meeting;
  }
  mdVerbose("Tier 1.5: none");
  mdVerbose("Checking Tier 2: Browser tabs...");
  if (auto meeting = detectBrowserMeeting()) {
    mdVerbose("Tier 2 found: " + meeting->platform + " - " + (meeting->url ? *meeting->url : "no url"));
    return meeting;
  }
  mdVerbose("Tier 2: none");
  return std::nullopt;
}

}  // namespace meeting_detection
