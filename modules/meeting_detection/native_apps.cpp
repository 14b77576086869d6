// Tiers 1 and 1.5: meetings in native apps, told apart by window titles.
#include <algorithm>
#include <array>

#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {
namespace {

const char* yesNo(bool value) { return value ? "true" : "false"; }

DetectedMeeting nativeMeeting(const std::string& platform, const std::string& bundleId) {
  return {platform, std::nullopt, std::nullopt, bundleId, "native_app"};
}

const os::RunningApp* findApp(const std::vector<os::RunningApp>& apps, const std::string& bundleId) {
  for (const auto& app : apps)
    if (app.bundle_id && *app.bundle_id == bundleId) return &app;
  return nullptr;
}

bool isWhatsAppCall(const std::string& lowerTitle) {
  return contains(lowerTitle, "whatsapp voice call") || contains(lowerTitle, "whatsapp video call");
}

}  // namespace

std::optional<DetectedMeeting> MeetingDetector::detectNativeAppMeeting() {
  const auto apps = services_.apps->snapshot();
  for (const auto& platform : MEETING_PLATFORMS()) {
    for (const auto& bundleId : platform.bundleIds) {
      bool frontmost = std::any_of(apps.begin(), apps.end(), [&](const os::RunningApp& app) {
        return app.bundle_id && *app.bundle_id == bundleId && !app.hidden && app.active;
      });
      if (frontmost && isAppInActiveMeeting(bundleId)) return nativeMeeting(platform.id, bundleId);
    }
  }
  return std::nullopt;
}

std::optional<std::string> MeetingDetector::getFrontmostWindowTitle(const std::string& forBundleId) {
  auto windows = services_.windows->on_screen();
  if (!windows) return std::nullopt;
  const std::string owner = ownerNameFor(forBundleId);
  if (owner.empty()) return std::nullopt;
  for (const auto& window : *windows)
    if (window.owner_name == owner && !window.title.empty()) return window.title;
  return std::nullopt;
}

bool MeetingDetector::isAppInActiveMeeting(const std::string& bundleId) {
  auto title = getFrontmostWindowTitle(bundleId);
  if (!title) {
    mdVerbose("isAppInActiveMeeting(" + bundleId + "): no window title found");
    return false;
  }
  mdVerbose("isAppInActiveMeeting(" + bundleId + "): windowTitle=" + quoted(*title));
  return titleShowsMeeting(bundleId, *title);
}

bool MeetingDetector::titleShowsMeeting(const std::string& bundleId, const std::string& t) {
  if (bundleId == "us.zoom.xos") {
    static const std::array<const char*, 4> idle = {"Zoom", "Zoom Workplace", "Zoom - Free Account",
                                                    "Zoom - Pro Account"};
    static const std::array<const char*, 4> words = {"Meeting", "Webinar", "participants", "Zoom Meeting"};
    if (std::find(idle.begin(), idle.end(), t) != idle.end()) return false;
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return contains(t, word); });
  }
  if (bundleId == "com.microsoft.teams" || bundleId == "com.microsoft.teams2") {
    const std::string lower = lowercased(t);
    return contains(lower, "meeting") || contains(lower, "call") || contains(lower, "meeting with");
  }
  if (bundleId == "com.tinyspeck.slackmacgap") {
    const std::string lower = lowercased(t);
    bool isHuddle = startsWith(lower, "huddle:") || contains(lower, "huddle");
    mdVerbose(std::string("Slack native app: isHuddle=") + yesNo(isHuddle) + " (title: " + quoted(t) + ")");
    return isHuddle;
  }
  if (bundleId == "net.whatsapp.WhatsApp") {
    bool isCall = isWhatsAppCall(lowercased(t));
    mdVerbose(std::string("WhatsApp: isCall=") + yesNo(isCall) + " (title: " + quoted(t) + ")");
    return isCall;
  }
  if (bundleId == "com.apple.FaceTime") return t != "FaceTime" && !t.empty();
  // Webex: any titled window of the frontmost app is its meeting.
  return !t.empty();
}

bool MeetingDetector::isNativeMeetingStillOpen(const std::string& bundleId) {
  const auto apps = services_.apps->snapshot();
  const os::RunningApp* app = findApp(apps, bundleId);
  if (!app || app->hidden) return false;
  for (const auto& row : FLOATING_CALL_APPS())
    if (row.bundleId == bundleId) return findCallWindow(row.ownerName, bundleId).has_value();
  auto windows = services_.windows->on_screen();
  if (!windows) return false;
  const std::string owner = ownerNameFor(bundleId);
  return std::any_of(windows->begin(), windows->end(), [&](const os::ScreenWindow& window) {
    return !owner.empty() && window.owner_name == owner && titleShowsMeeting(bundleId, window.title);
  });
}

std::optional<DetectedMeeting> MeetingDetector::detectFloatingCallMeeting() {
  const auto apps = services_.apps->snapshot();
  for (const auto& row : FLOATING_CALL_APPS()) {
    bool visible = std::any_of(apps.begin(), apps.end(), [&](const os::RunningApp& app) {
      return app.bundle_id && *app.bundle_id == row.bundleId && !app.hidden;
    });
    if (!visible) continue;
    if (auto window = findCallWindow(row.ownerName, row.bundleId)) {
      mdVerbose("Floating call detected: " + row.platform + " - window: " + quoted(*window));
      return nativeMeeting(row.platform, row.bundleId);
    }
  }
  return std::nullopt;
}

std::optional<std::string> MeetingDetector::findCallWindow(const std::string& ownerName, const std::string& bundleId) {
  if (bundleId == "net.whatsapp.WhatsApp") {
    for (const auto& title : getWindowTitlesViaAccessibility(bundleId)) {
      mdVerbose("WhatsApp Accessibility window: " + quoted(title));
      if (isCallWindow(title, bundleId)) return title;
    }
  }
  auto windows = services_.windows->on_screen();
  if (!windows) return std::nullopt;
  for (const auto& window : *windows) {
    if (window.owner_name != ownerName || window.title.empty()) continue;
    mdVerbose("Checking " + ownerName + " window: " + quoted(window.title));
    if (isCallWindow(window.title, bundleId)) return window.title;
  }
  return std::nullopt;
}

bool MeetingDetector::isCallWindow(const std::string& windowTitle, const std::string& bundleId) {
  const std::string lower = lowercased(windowTitle);
  if (bundleId == "net.whatsapp.WhatsApp") {
    bool isCall = isWhatsAppCall(lower);
    mdVerbose(std::string("WhatsApp window: isCall=") + yesNo(isCall) + " (title: " + quoted(windowTitle) + ")");
    return isCall;
  }
  if (bundleId == "com.apple.FaceTime") return lower != "facetime";
  return false;
}

std::vector<std::string> MeetingDetector::getWindowTitlesViaAccessibility(const std::string& bundleId) {
  const auto apps = services_.apps->snapshot();
  const os::RunningApp* app = findApp(apps, bundleId);
  if (!app) return {};
  auto titles = services_.windows->titles_of(app->pid);
  if (!titles) return {};
  std::vector<std::string> kept;
  for (auto& title : *titles)
    if (!title.empty()) kept.push_back(std::move(title));
  return kept;
}

}  // namespace meeting_detection
