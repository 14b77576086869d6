// Tiers 1 and 1.5: meetings in native apps, told apart by window titles.
#include <algorithm>
#include <array>

#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {
namespace {

const char* yes_no(bool value) { return value ? "true" : "false"; }

DetectedMeeting native_meeting(const std::string& platform, const std::string& bundle_id) {
  return {platform, std::nullopt, std::nullopt, bundle_id, "native_app"};
}

const os::RunningApp* find_app(const std::vector<os::RunningApp>& apps, const std::string& bundle_id) {
  for (const auto& app : apps)
    if (app.bundle_id && *app.bundle_id == bundle_id) return &app;
  return nullptr;
}

// Whether word stands in text on its own: "meeting" in "Meeting with Ana",
// not in "Meetings".
bool has_word(std::string_view text, std::string_view word) {
  auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const size_t after = at + word.size();
    if ((at == 0 || !letter(text[at - 1])) && (after == text.size() || !letter(text[after]))) return true;
  }
  return false;
}

bool is_teams(const std::string& bundle_id) {
  return bundle_id == "com.microsoft.teams" || bundle_id == "com.microsoft.teams2";
}

bool is_webex(const std::string& bundle_id) {
  return bundle_id == "com.cisco.webexmeetingsapp" || bundle_id == "com.webex.meetingmanager";
}

// The Webex app's home window, titled by the app alone or by one of its sections.
bool is_webex_home(const std::string& lower_title) {
  static const std::array<const char*, 4> names = {"webex", "cisco webex meetings", "webex meetings", "webex app"};
  if (std::find(names.begin(), names.end(), lower_title) != names.end()) return true;
  return starts_with(lower_title, "webex |") || ends_with(lower_title, "| webex");
}

bool is_whats_app_call(const std::string& lower_title) {
  return contains(lower_title, "whatsapp voice call") || contains(lower_title, "whatsapp video call");
}

}  // namespace

std::optional<DetectedMeeting> MeetingDetector::detect_native_app_meeting() {
  const auto apps = services_.apps->snapshot();
  for (const auto& platform : meeting_platforms()) {
    for (const auto& bundle_id : platform.bundle_ids) {
      bool frontmost = std::any_of(apps.begin(), apps.end(), [&](const os::RunningApp& app) {
        return app.bundle_id && *app.bundle_id == bundle_id && !app.hidden && app.active;
      });
      if (frontmost && is_app_in_active_meeting(bundle_id)) return native_meeting(platform.id, bundle_id);
    }
  }
  return std::nullopt;
}

std::optional<std::string> MeetingDetector::get_frontmost_window_title(const std::string& for_bundle_id) {
  auto windows = services_.windows->on_screen();
  if (!windows) return std::nullopt;
  const std::string owner = owner_name_for(for_bundle_id);
  if (owner.empty()) return std::nullopt;
  for (const auto& window : *windows)
    if (window.owner_name == owner && !window.title.empty()) return window.title;
  return std::nullopt;
}

bool MeetingDetector::is_app_in_active_meeting(const std::string& bundle_id) {
  auto title = get_frontmost_window_title(bundle_id);
  if (!title) {
    md_verbose("isAppInActiveMeeting(" + bundle_id + "): no window title found");
    return false;
  }
  md_verbose("isAppInActiveMeeting(" + bundle_id + "): windowTitle=" + quoted(*title));
  return window_holds_meeting(bundle_id, *title);
}

bool MeetingDetector::window_holds_meeting(const std::string& bundle_id, const std::string& t) {
  if (bundle_id == "us.zoom.xos") {
    static const std::array<const char*, 4> idle = {"Zoom", "Zoom Workplace", "Zoom - Free Account",
                                                    "Zoom - Pro Account"};
    static const std::array<const char*, 4> words = {"Meeting", "Webinar", "participants", "Zoom Meeting"};
    if (std::find(idle.begin(), idle.end(), t) != idle.end()) return false;
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return contains(t, word); });
  }
  // The Teams window names its sections ("Meetings", "Calls", "Calendar")
  // even when no meeting runs; a meeting window speaks of one.
  if (is_teams(bundle_id)) {
    const std::string lower = lowercased(trim_space_and_newlines(t));
    return has_word(lower, "meeting") || has_word(lower, "call");
  }
  if (bundle_id == "com.tinyspeck.slackmacgap") {
    const std::string lower = lowercased(t);
    bool is_huddle = starts_with(lower, "huddle:") || contains(lower, "huddle");
    md_verbose(std::string("Slack native app: isHuddle=") + yes_no(is_huddle) + " (title: " + quoted(t) + ")");
    return is_huddle;
  }
  if (bundle_id == "net.whatsapp.WhatsApp") {
    bool is_call = is_whats_app_call(lowercased(t));
    md_verbose(std::string("WhatsApp: isCall=") + yes_no(is_call) + " (title: " + quoted(t) + ")");
    return is_call;
  }
  if (bundle_id == "com.apple.FaceTime") return t != "FaceTime" && !t.empty();
  // Webex: any titled window but the app's home window is its meeting.
  if (is_webex(bundle_id)) {
    const std::string lower = lowercased(trim_space_and_newlines(t));
    return !lower.empty() && !is_webex_home(lower);
  }
  return !t.empty();
}

bool MeetingDetector::is_native_meeting_still_open(const std::string& bundle_id) {
  // The meeting window on another workspace, or minimised, is still the
  // meeting: only its closing, or its turning into another window, ends it.
  auto windows = services_.windows->every_window();
  const std::string owner = owner_name_for(bundle_id);
  if (!windows || owner.empty()) return false;
  const bool floating = std::any_of(floating_call_apps().begin(), floating_call_apps().end(),
                                    [&](const FloatingCallApp& row) { return row.bundle_id == bundle_id; });
  return std::any_of(windows->begin(), windows->end(), [&](const os::ScreenWindow& window) {
    if (window.owner_name != owner || window.title.empty()) return false;
    return floating ? is_call_window(window.title, bundle_id) : window_holds_meeting(bundle_id, window.title);
  });
}

std::optional<DetectedMeeting> MeetingDetector::detect_floating_call_meeting() {
  const auto apps = services_.apps->snapshot();
  for (const auto& row : floating_call_apps()) {
    bool visible = std::any_of(apps.begin(), apps.end(), [&](const os::RunningApp& app) {
      return app.bundle_id && *app.bundle_id == row.bundle_id && !app.hidden;
    });
    if (!visible) continue;
    if (auto window = find_call_window(row.owner_name, row.bundle_id)) {
      md_verbose("Floating call detected: " + row.platform + " - window: " + quoted(*window));
      return native_meeting(row.platform, row.bundle_id);
    }
  }
  return std::nullopt;
}

std::optional<std::string> MeetingDetector::find_call_window(const std::string& owner_name,
                                                             const std::string& bundle_id) {
  if (bundle_id == "net.whatsapp.WhatsApp") {
    for (const auto& title : get_window_titles_via_accessibility(bundle_id)) {
      md_verbose("WhatsApp Accessibility window: " + quoted(title));
      if (is_call_window(title, bundle_id)) return title;
    }
  }
  auto windows = services_.windows->on_screen();
  if (!windows) return std::nullopt;
  for (const auto& window : *windows) {
    if (window.owner_name != owner_name || window.title.empty()) continue;
    md_verbose("Checking " + owner_name + " window: " + quoted(window.title));
    if (is_call_window(window.title, bundle_id)) return window.title;
  }
  return std::nullopt;
}

bool MeetingDetector::is_call_window(const std::string& window_title, const std::string& bundle_id) {
  const std::string lower = lowercased(window_title);
  if (bundle_id == "net.whatsapp.WhatsApp") {
    bool is_call = is_whats_app_call(lower);
    md_verbose(std::string("WhatsApp window: isCall=") + yes_no(is_call) + " (title: " + quoted(window_title) + ")");
    return is_call;
  }
  if (bundle_id == "com.apple.FaceTime") return lower != "facetime";
  return false;
}

std::vector<std::string> MeetingDetector::get_window_titles_via_accessibility(const std::string& bundle_id) {
  const auto apps = services_.apps->snapshot();
  const os::RunningApp* app = find_app(apps, bundle_id);
  if (!app) return {};
  auto titles = services_.windows->titles_of(app->pid);
  if (!titles) return {};
  std::vector<std::string> kept;
  for (auto& title : *titles)
    if (!title.empty()) kept.push_back(std::move(title));
  return kept;
}

}  // namespace meeting_detection
