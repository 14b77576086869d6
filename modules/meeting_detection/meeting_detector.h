// The meeting detector: polls the desktop every 2.0 s on the main loop,
// keeps the meeting it last reported, reports a different one at once and
// the end of the held one after 5.0 s without any meeting. All of its state
// is touched on the main thread only, so it has no locks.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modules/meeting_detection/detected_meeting.h"
#include "modules/meeting_detection/poll_scheduler.h"
#include "os/browser_tabs.h"
#include "os/running_apps.h"
#include "os/window_list.h"

namespace meeting_detection {

// What the detector looks at and runs on. Not owned.
struct DetectorServices {
  os::RunningApps* apps;
  os::WindowList* windows;
  os::BrowserTabs* tabs;
  PollScheduler* scheduler;

  static DetectorServices system();
};

class MeetingDetector {
 public:
  using DetectedFn = std::function<void(const std::string& platform, const std::optional<std::string>& title,
                                        const std::optional<std::string>& url, const std::string& source)>;
  using EndedFn = std::function<void()>;

  static constexpr const char* kTolvekBundleId = "com.stavrel.tolvek-desktop-app";
  static constexpr std::chrono::milliseconds kPollingInterval{2000};
  static constexpr std::chrono::milliseconds kMeetingEndGracePeriod{5000};

  // The process's one detector, on the system's services.
  static MeetingDetector& shared();

  explicit MeetingDetector(DetectorServices services) : services_(services) {}
  MeetingDetector(const MeetingDetector&) = delete;
  MeetingDetector& operator=(const MeetingDetector&) = delete;
  ~MeetingDetector();

  void start_detection(DetectedFn on_meeting_detected, EndedFn on_meeting_ended);
  void stop_detection();
  // One whole detection now, on the caller's thread; changes no state.
  std::optional<DetectedMeeting> check_now();
  bool is_detecting() const { return polling_; }
  // Swaps what the detector looks at; only while it is stopped. For tests.
  void set_services(DetectorServices services) { services_ = services; }

  // The detection tiers, in the order detect_meeting asks them. They read the
  // desktop afresh on each call and keep nothing.
  std::optional<DetectedMeeting> detect_meeting();
  std::optional<DetectedMeeting> detect_native_app_meeting();
  std::optional<DetectedMeeting> detect_floating_call_meeting();
  std::optional<DetectedMeeting> detect_browser_meeting();

  bool is_app_in_active_meeting(const std::string& bundle_id);
  // Whether a window title of this app is one of its meeting windows, never
  // the app's home window, which is open all day. Finding a meeting and
  // holding it on both ask this.
  static bool window_holds_meeting(const std::string& bundle_id, const std::string& title);
  // Whether the app still shows a meeting window, in front or not.
  bool is_native_meeting_still_open(const std::string& bundle_id);
  // Whether a running browser of this user still shows this browser
  // meeting: its tab, on the same meeting room.
  bool is_browser_meeting_still_open(const DetectedMeeting& meeting);
  // When a browser last recorded closing this meeting's tab, by its clock.
  std::optional<std::chrono::system_clock::time_point> browser_tab_closed_at(const DetectedMeeting& meeting);
  std::optional<std::string> get_frontmost_window_title(const std::string& for_bundle_id);
  std::optional<std::string> find_call_window(const std::string& owner_name, const std::string& bundle_id);
  static bool is_call_window(const std::string& window_title, const std::string& bundle_id);
  std::vector<std::string> get_window_titles_via_accessibility(const std::string& bundle_id);
  // The browser's tabs that may be meetings (web pages, and blank Slack
  // huddle windows), the front window's shown tab first; nothing when there
  // are none or they cannot be read.
  std::optional<std::vector<os::BrowserTab>> get_browser_tabs(const os::Browser& browser);

  static bool is_same_meeting(const DetectedMeeting& current, const std::optional<DetectedMeeting>& previous);
  // Whether a tab (its identity and address) still shows this browser
  // meeting: the same tab, when both are known, on the same meeting room
  // (meeting_room.h), which a page keeps while it rewrites its path, query
  // or fragment as the meeting goes on.
  static bool shows_meeting(const DetectedMeeting& meeting, const std::string& tab_id, const std::string& url);
  static std::optional<DetectedMeeting> match_url_to_platform(const std::string& url, const std::string& title);
  // Whether a tab can be a meeting at all: a web page, or a blank Slack huddle window.
  static bool may_be_meeting(const os::BrowserTab& tab);

 private:
  void deferred_start();
  void poll();
  bool held_meeting_still_open();
  // Since when the held meeting is gone: its last sighting, or the recorded
  // close of its tab when that came first.
  PollScheduler::Clock::time_point held_meeting_gone_since();
  // A poll at this time, instead of the next regular one; replaces one
  // already set.
  void check_again_at(PollScheduler::Clock::time_point when);
  void cancel_check_again();
  void report_browser_failure(const os::Browser& browser, const std::string& line);
  // get_browser_tabs on tabs already asked for.
  std::optional<std::vector<os::BrowserTab>> tabs_that_may_be_meetings(const os::Browser& browser, os::OpenTabs open);

  DetectorServices services_;
  std::optional<PollScheduler::TaskId> polling_timer_;
  std::optional<PollScheduler::TaskId> pending_start_;
  std::optional<PollScheduler::TaskId> check_again_;
  // Gone with the detector: a poll asked for by a browser's write checks it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool polling_ = false;
  std::optional<DetectedMeeting> last_detected_meeting_;
  DetectedFn detection_callback_;
  EndedFn meeting_ended_callback_;
  std::optional<PollScheduler::Clock::time_point> last_meeting_seen_time_;
  // When the held meeting was first reported.
  PollScheduler::Clock::time_point held_since_;
  int64_t poll_count_ = 0;
  // Browsers whose tabs could not be read in this detection run: each is
  // reported once, not on every poll.
  std::set<std::string> reported_browser_failures_;
};

}  // namespace meeting_detection
