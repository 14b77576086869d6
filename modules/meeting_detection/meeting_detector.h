// The meeting detector: polls the desktop every 2.0 s on the main loop,
// keeps the meeting it last reported, reports a different one at once and
// the end of the held one after 5.0 s without any meeting. All of its state
// is touched on the main thread only, so it has no locks.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modules/meeting_detection/detected_meeting.h"
#include "modules/meeting_detection/poll_scheduler.h"
#include "os/app_scripts.h"
#include "os/running_apps.h"
#include "os/window_list.h"

namespace meeting_detection {

struct BrowserConfig {
  std::string bundleId;
  std::string name;
  std::string tabScript;
};

struct BrowserTab {
  std::string url;
  std::string title;
};

// What the detector looks at and runs on. Not owned.
struct DetectorServices {
  os::RunningApps* apps;
  os::WindowList* windows;
  os::AppScripts* scripts;
  PollScheduler* scheduler;

  static DetectorServices system();
};

class MeetingDetector {
 public:
  using DetectedFn = std::function<void(const std::string& platform, const std::optional<std::string>& title,
                                        const std::optional<std::string>& url, const std::string& source)>;
  using EndedFn = std::function<void()>;

  static constexpr const char* TOLVEK_BUNDLE_ID = "com.stavrel.tolvek-desktop-app";
  static constexpr std::chrono::milliseconds pollingInterval{2000};
  static constexpr std::chrono::milliseconds meetingEndGracePeriod{5000};
  // Longest wait for one browser's tab list; a slower browser counts as failed.
  static constexpr std::chrono::milliseconds browserScriptTimeLimit{2000};

  // The process's one detector, on the system's services.
  static MeetingDetector& shared();

  explicit MeetingDetector(DetectorServices services) : services_(services) {}
  MeetingDetector(const MeetingDetector&) = delete;
  MeetingDetector& operator=(const MeetingDetector&) = delete;
  ~MeetingDetector();

  void startDetection(DetectedFn onMeetingDetected, EndedFn onMeetingEnded);
  void stopDetection();
  // One whole detection now, on the caller's thread; changes no state.
  std::optional<DetectedMeeting> checkNow();
  bool isDetecting() const { return isPolling; }
  // Swaps what the detector looks at; only while it is stopped. For tests.
  void setServices(DetectorServices services) { services_ = services; }

  // The detection tiers, in the order detectMeeting asks them. They read the
  // desktop afresh on each call and keep nothing.
  std::optional<DetectedMeeting> detectMeeting();
  std::optional<DetectedMeeting> detectNativeAppMeeting();
  std::optional<DetectedMeeting> detectFloatingCallMeeting();
  std::optional<DetectedMeeting> detectBrowserMeeting();

  bool isAppInActiveMeeting(const std::string& bundleId);
  // Whether a window title of this app is one of its meeting windows.
  static bool titleShowsMeeting(const std::string& bundleId, const std::string& title);
  // Whether the app still shows a meeting window, in front or not.
  bool isNativeMeetingStillOpen(const std::string& bundleId);
  std::optional<std::string> getFrontmostWindowTitle(const std::string& forBundleId);
  std::optional<std::string> findCallWindow(const std::string& ownerName, const std::string& bundleId);
  static bool isCallWindow(const std::string& windowTitle, const std::string& bundleId);
  std::vector<std::string> getWindowTitlesViaAccessibility(const std::string& bundleId);
  std::optional<std::vector<BrowserTab>> getBrowserTabs(const BrowserConfig& browser);

  static bool isSameMeeting(const DetectedMeeting& current, const std::optional<DetectedMeeting>& previous);
  static std::optional<DetectedMeeting> matchUrlToPlatform(const std::string& url, const std::string& title);
  // The tab lines of one browser's script answer, as getBrowserTabs keeps them.
  static std::vector<BrowserTab> parseTabLines(const std::string& name, const std::string& text);

 private:
  void deferredStart();
  void poll();
  void reportBrowserFailure(const BrowserConfig& browser, const std::string& line);

  DetectorServices services_;
  std::optional<PollScheduler::TaskId> pollingTimer;
  std::optional<PollScheduler::TaskId> pendingStart;
  bool isPolling = false;
  std::optional<DetectedMeeting> lastDetectedMeeting;
  DetectedFn detectionCallback;
  EndedFn meetingEndedCallback;
  std::optional<PollScheduler::Clock::time_point> lastMeetingSeenTime;
  int64_t pollCount = 0;
  // Browsers whose tabs could not be read in this detection run: each is
  // reported once, not on every poll.
  std::set<std::string> reportedBrowserFailures;
};

const std::vector<BrowserConfig>& SUPPORTED_BROWSERS();

}  // namespace meeting_detection
