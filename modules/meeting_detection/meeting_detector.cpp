#include "modules/meeting_detection/meeting_detector.h"

#include <algorithm>

#include "modules/meeting_detection/md_log.h"

namespace meeting_detection {

DetectorServices DetectorServices::system() {
  return {&os::system_running_apps(), &os::system_window_list(), &os::system_browser_tabs(), &glib_poll_scheduler()};
}

MeetingDetector& MeetingDetector::shared() {
  static MeetingDetector* detector = new MeetingDetector(DetectorServices::system());  // lives to process end
  return *detector;
}

MeetingDetector::~MeetingDetector() {
  if (polling_) services_.tabs->on_tabs_changed(nullptr);
  if (pending_start_) services_.scheduler->cancel(*pending_start_);
  if (polling_timer_) services_.scheduler->cancel(*polling_timer_);
  cancel_check_again();
}

void MeetingDetector::start_detection(DetectedFn on_meeting_detected, EndedFn on_meeting_ended) {
  if (polling_) {
    md_log("Already polling");
    return;
  }
  detection_callback_ = std::move(on_meeting_detected);
  meeting_ended_callback_ = std::move(on_meeting_ended);
  reported_browser_failures_.clear();
  polling_ = true;
  // The first poll runs from the main loop, never inside the caller; a stop
  // before it runs cancels it, so a start, stop and start leaves one timer.
  pending_start_ = services_.scheduler->defer([this] { deferred_start(); });
  // A browser writes a new tab's address seconds after it opens: the poll
  // runs as soon as it is written, not up to a whole interval later. The
  // grace period counts time, so an extra poll ends no meeting sooner.
  services_.tabs->on_tabs_changed([scheduler = services_.scheduler, alive = std::weak_ptr<bool>(alive_), this] {
    scheduler->post([alive, this] {
      if (alive.lock()) poll();
    });
  });
  md_log("Started polling every 2.0s");
}

void MeetingDetector::deferred_start() {
  pending_start_.reset();
  if (!polling_ || polling_timer_) return;
  polling_timer_ = services_.scheduler->repeat(kPollingInterval, [this] { poll(); });
  poll();
}

void MeetingDetector::stop_detection() {
  if (polling_) services_.tabs->on_tabs_changed(nullptr);
  polling_ = false;
  if (pending_start_) services_.scheduler->cancel(*pending_start_);
  pending_start_.reset();
  if (polling_timer_) services_.scheduler->cancel(*polling_timer_);
  polling_timer_.reset();
  cancel_check_again();
  last_detected_meeting_.reset();
  last_meeting_seen_time_.reset();
  detection_callback_ = nullptr;
  meeting_ended_callback_ = nullptr;
  md_log("Stopped polling");
}

std::optional<DetectedMeeting> MeetingDetector::check_now() { return detect_meeting(); }

void MeetingDetector::poll() {
  if (!polling_) return;
  ++poll_count_;
  const std::string stamp = "[" + services_.scheduler->time_of_day() + "] ";
  if (md_verbose_enabled()) md_verbose(stamp + "Poll #" + std::to_string(poll_count_) + " start");

  cancel_check_again();
  auto meeting = detect_meeting();
  auto now = services_.scheduler->now();
  if (meeting) {
    last_meeting_seen_time_ = now;
    const std::string url = or_nil(meeting->url);
    if (md_verbose_enabled())
      md_verbose(stamp + "Found meeting: " + meeting->platform + " via " + meeting->source + " url=" + url);
    if (is_same_meeting(*meeting, last_detected_meeting_)) {
      if (md_verbose_enabled())
        md_verbose(stamp + "Same meeting (dedup): platform=" + meeting->platform + " url=" + url);
      return;
    }
    last_detected_meeting_ = meeting;
    held_since_ = now;
    md_log(stamp + "NEW meeting: platform=" + meeting->platform + " source=" + meeting->source + " url=" + url +
           " title=" + or_nil(meeting->title));
    // A copy: the callback may stop detection, which drops the stored one.
    if (auto callback = detection_callback_) callback(meeting->platform, meeting->title, meeting->url, meeting->source);
    return;
  }

  md_verbose(stamp + "No meeting detected");
  if (!last_detected_meeting_) return;
  // Only a new meeting needs its app in front: one the user is in stays held
  // while they look at another window (this app's own included), so a
  // recording is not cut in two.
  if (held_meeting_still_open()) {
    last_meeting_seen_time_ = now;
    md_verbose(stamp + "Held meeting still open: " + last_detected_meeting_->platform);
    return;
  }
  const auto gone_since = held_meeting_gone_since();
  if (now - gone_since >= kMeetingEndGracePeriod) {
    md_log(stamp + "Meeting ended (grace period 5.0s)");
    last_detected_meeting_.reset();
    last_meeting_seen_time_.reset();
    if (auto callback = meeting_ended_callback_) callback();
  } else {
    md_verbose(stamp + "Grace period: waiting...");
    // A recorded close says when the grace ends to the moment: look then,
    // not up to a whole interval later.
    if (gone_since < *last_meeting_seen_time_) check_again_at(gone_since + kMeetingEndGracePeriod);
  }
}

void MeetingDetector::check_again_at(PollScheduler::Clock::time_point when) {
  cancel_check_again();
  const auto delay = std::chrono::ceil<std::chrono::milliseconds>(when - services_.scheduler->now());
  check_again_ = services_.scheduler->after(std::max(delay, std::chrono::milliseconds(0)), [this] {
    check_again_.reset();
    poll();
  });
}

void MeetingDetector::cancel_check_again() {
  if (check_again_) services_.scheduler->cancel(*check_again_);
  check_again_.reset();
}

bool MeetingDetector::held_meeting_still_open() {
  const DetectedMeeting& held = *last_detected_meeting_;
  if (held.source == "native_app" && held.bundle_id) return is_native_meeting_still_open(*held.bundle_id);
  if (held.source == "browser" && held.url) return is_browser_meeting_still_open(held);
  return false;
}

PollScheduler::Clock::time_point MeetingDetector::held_meeting_gone_since() {
  const DetectedMeeting& held = *last_detected_meeting_;
  const auto last_seen = *last_meeting_seen_time_;
  if (held.source != "browser" || !held.url) return last_seen;
  // A browser records a closed tab seconds after the close, and until then
  // the tab still looks open: the close time it records is when it went.
  auto closed_at = browser_tab_closed_at(held);
  if (!closed_at) return last_seen;
  const auto now = services_.scheduler->now();
  const auto closed =
      now - std::chrono::duration_cast<PollScheduler::Clock::duration>(services_.scheduler->wall_now() - *closed_at);
  // A close from before the meeting was reported is an earlier tab at the
  // same address, not this one.
  if (closed < held_since_) return last_seen;
  return std::min(closed, last_seen);
}

bool MeetingDetector::is_same_meeting(const DetectedMeeting& current, const std::optional<DetectedMeeting>& previous) {
  if (!previous) return false;
  if (current.platform != previous->platform) return false;
  if (current.url && previous->url) return shows_meeting(*previous, current.tab_id.value_or(""), *current.url);
  if (current.bundle_id && previous->bundle_id) return *current.bundle_id == *previous->bundle_id;
  return false;
}

std::optional<DetectedMeeting> MeetingDetector::detect_meeting() {
  if (auto front = services_.apps->frontmost(); front && front->bundle_id == kTolvekBundleId) {
    md_verbose("Tolvek is frontmost app, skipping meeting detection");
    return std::nullopt;
  }
  md_verbose("Checking Tier 1: Native apps (frontmost)...");
  if (auto meeting = detect_native_app_meeting()) {
    md_verbose("Tier 1 found: " + meeting->platform);
    return meeting;
  }
  md_verbose("Tier 1: none");
  md_verbose("Checking Tier 1.5: Floating call windows (WhatsApp, FaceTime)...");
  if (auto meeting = detect_floating_call_meeting()) {
    md_verbose("Tier 1.5 found: " + meeting->platform);
    return meeting;
  }
  md_verbose("Tier 1.5: none");
  md_verbose("Checking Tier 2: Browser tabs...");
  if (auto meeting = detect_browser_meeting()) {
    md_verbose("Tier 2 found: " + meeting->platform + " - " + (meeting->url ? *meeting->url : "no url"));
    return meeting;
  }
  md_verbose("Tier 2: none");
  return std::nullopt;
}

}  // namespace meeting_detection
