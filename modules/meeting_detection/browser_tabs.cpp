// Tier 2: meetings in browser tabs. Each running browser's open tabs are
// taken from the browser-tabs service once per poll; the first tab that
// matches wins.
#include <glib.h>

#include <algorithm>

#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "modules/meeting_detection/meeting_room.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {
namespace {

// The first count characters (not bytes) of UTF-8 text.
std::string first_characters(const std::string& text, long count) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    return text.substr(0, static_cast<size_t>(count));
  if (g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) <= count) return text;
  const char* end = g_utf8_offset_to_pointer(text.data(), count);
  return std::string(text.data(), end);
}

bool is_running(const std::vector<os::RunningApp>& apps, const std::string& bundle_id) {
  return std::any_of(apps.begin(), apps.end(),
                     [&](const os::RunningApp& app) { return app.bundle_id && *app.bundle_id == bundle_id; });
}

}  // namespace

std::optional<DetectedMeeting> MeetingDetector::detect_browser_meeting() {
  const auto apps = services_.apps->snapshot();
  if (md_verbose_enabled()) {
    std::string ids;
    for (const auto& app : apps) {
      if (!app.bundle_id) continue;
      if (!ids.empty()) ids += ", ";
      ids += *app.bundle_id;
    }
    md_verbose("Running apps: " + ids);
  }
  for (const auto& browser : services_.tabs->browsers()) {
    os::OpenTabs open = services_.tabs->open_tabs(browser.id);
    // A browser drawing on Wayland shows no window here: the tabs service,
    // which looks at the user's processes, knows that it runs.
    if (!is_running(apps, browser.id) && !(open.ready && open.running)) continue;
    md_verbose("Checking browser: " + browser.name + " (" + browser.id + ")");
    auto tabs = tabs_that_may_be_meetings(browser, std::move(open));
    if (!tabs) {
      md_verbose(browser.name + ": no tabs returned");
      continue;
    }
    md_verbose(browser.name + ": got " + std::to_string(tabs->size()) + " tabs");
    for (const auto& tab : *tabs) {
      if (auto meeting = match_url_to_platform(tab.url, tab.title)) {
        md_verbose(browser.name + ": MATCH platform=" + meeting->platform + " url=" + first_characters(tab.url, 90));
        if (!tab.id.empty()) meeting->tab_id = tab.id;
        return meeting;
      }
    }
  }
  return std::nullopt;
}

bool MeetingDetector::may_be_meeting(const os::BrowserTab& tab) {
  if (tab.url.empty()) return false;
  return starts_with(tab.url, "http") || (tab.url == "about:blank" && contains(lowercased(tab.title), "huddle:"));
}

std::optional<std::vector<os::BrowserTab>> MeetingDetector::get_browser_tabs(const os::Browser& browser) {
  return tabs_that_may_be_meetings(browser, services_.tabs->open_tabs(browser.id));
}

std::optional<std::vector<os::BrowserTab>> MeetingDetector::tabs_that_may_be_meetings(const os::Browser& browser,
                                                                                      os::OpenTabs open) {
  if (!open.ready) {
    md_verbose(browser.name + ": tabs not read yet");
    return std::nullopt;
  }
  if (!open.error.empty()) {
    report_browser_failure(browser, "Cannot read the tabs of " + browser.name + ": " + open.error);
    return std::nullopt;
  }
  reported_browser_failures_.erase(browser.id);
  // The tab the user is looking at comes first, so the meeting they are on
  // wins over one left open in another tab.
  auto front = std::find_if(open.tabs.begin(), open.tabs.end(), [](const os::BrowserTab& tab) { return tab.active; });
  if (front != open.tabs.begin() && front != open.tabs.end()) std::rotate(open.tabs.begin(), front, front + 1);
  std::vector<os::BrowserTab> tabs;
  for (auto& tab : open.tabs) {
    tab.url = trim_space_and_newlines(tab.url);
    tab.title = trim_space_and_newlines(tab.title);
    if (may_be_meeting(tab)) tabs.push_back(std::move(tab));
  }
  md_verbose(browser.name + ": Parsed " + std::to_string(tabs.size()) + " tabs");
  if (tabs.empty()) return std::nullopt;
  return tabs;
}

namespace {

// An address without its query and fragment.
std::string_view without_query(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

bool MeetingDetector::shows_meeting(const DetectedMeeting& meeting, const std::string& tab_id, const std::string& url) {
  if (!meeting.url) return false;
  // A browser that does not say which tab is which leaves the room alone to tell.
  const bool tabs_known = meeting.tab_id && !tab_id.empty();
  if (tabs_known && *meeting.tab_id != tab_id) return false;
  const std::string shown = trim_space_and_newlines(url);
  const auto held_room = meeting_room(meeting.platform, *meeting.url);
  const auto room = meeting_room(meeting.platform, shown);
  // Addresses that name no room of the platform (a Slack huddle window found
  // by its title) are told apart by all but their query and fragment.
  if (!held_room || !room) return !held_room && !room && without_query(shown) == without_query(*meeting.url);
  if (*room == *held_room) return true;
  // A link that names a room leads its tab on to the room's own address.
  return tabs_known && held_room->alias && !room->alias;
}

bool MeetingDetector::is_browser_meeting_still_open(const DetectedMeeting& meeting) {
  for (const auto& browser : services_.tabs->browsers()) {
    const os::OpenTabs open = services_.tabs->open_tabs(browser.id);
    // A read not yet done proves nothing either way: the grace time decides.
    if (!open.ready || !open.error.empty()) continue;
    if (std::any_of(open.tabs.begin(), open.tabs.end(),
                    [&](const os::BrowserTab& tab) { return shows_meeting(meeting, tab.id, tab.url); }))
      return true;
  }
  return false;
}

std::optional<std::chrono::system_clock::time_point> MeetingDetector::browser_tab_closed_at(
    const DetectedMeeting& meeting) {
  std::optional<std::chrono::system_clock::time_point> latest;
  for (const auto& browser : services_.tabs->browsers()) {
    const os::OpenTabs open = services_.tabs->open_tabs(browser.id);
    for (const auto& tab : open.closed)
      if (shows_meeting(meeting, tab.id, tab.url) && (!latest || tab.closed_at > *latest)) latest = tab.closed_at;
  }
  return latest;
}

void MeetingDetector::report_browser_failure(const os::Browser& browser, const std::string& line) {
  // A browser that cannot be read usually stays so (no readable session):
  // once per detection run is enough.
  if (reported_browser_failures_.insert(browser.id).second)
    md_log(line);
  else
    md_verbose(line);
}

}  // namespace meeting_detection
