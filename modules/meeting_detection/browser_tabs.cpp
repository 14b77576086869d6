// Tier 2: meetings in browser tabs. Each running browser is asked for all
// its tabs in one script run per poll; the first tab that matches wins.
#include <glib.h>

#include "modules/meeting_detection/browser_scripts.h"
#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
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

std::vector<std::string> split_at(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

const std::vector<BrowserConfig>& supported_browsers() {
  static const std::vector<BrowserConfig> browsers = {
      {"com.google.Chrome", "Google Chrome", kChromeScript},    {"com.apple.Safari", "Safari", kSafariScript},
      {"com.microsoft.edgemac", "Microsoft Edge", kEdgeScript}, {"org.mozilla.firefox", "Firefox", kFirefoxScript},
      {"com.brave.Browser", "Brave Browser", kBraveScript},     {"company.thebrowser.Browser", "Arc", kArcScript},
  };
  return browsers;
}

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
  for (const auto& browser : supported_browsers()) {
    bool running = false;
    for (const auto& app : apps) running = running || (app.bundle_id && *app.bundle_id == browser.bundle_id);
    if (!running) continue;
    md_verbose("Checking browser: " + browser.name + " (" + browser.bundle_id + ")");
    auto tabs = get_browser_tabs(browser);
    if (!tabs) {
      md_verbose(browser.name + ": no tabs returned");
      continue;
    }
    md_verbose(browser.name + ": got " + std::to_string(tabs->size()) + " tabs");
    for (const auto& tab : *tabs) {
      if (auto meeting = match_url_to_platform(tab.url, tab.title)) {
        md_verbose(browser.name + ": MATCH platform=" + meeting->platform + " url=" + first_characters(tab.url, 90));
        return meeting;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::vector<BrowserTab>> MeetingDetector::get_browser_tabs(const BrowserConfig& browser) {
  auto outcome = services_.scripts->run(browser.bundle_id, browser.tab_script, kBrowserScriptTimeLimit);
  switch (outcome.kind) {
    case os::ScriptOutcome::Kind::CompileError:
      report_browser_failure(browser, "AppleScript failed to compile for " + browser.name);
      return std::nullopt;
    case os::ScriptOutcome::Kind::RunError:
      report_browser_failure(browser, "AppleScript error for " + browser.name + ": " + outcome.error);
      return std::nullopt;
    case os::ScriptOutcome::Kind::NoText:
      md_verbose(browser.name + ": AppleScript returned no string output");
      md_verbose(browser.name + ": Parsed 0 tabs");
      return std::nullopt;
    case os::ScriptOutcome::Kind::Text:
      break;
  }
  reported_browser_failures_.erase(browser.bundle_id);
  auto tabs = parse_tab_lines(browser.name, outcome.text);
  md_verbose(browser.name + ": Parsed " + std::to_string(tabs.size()) + " tabs");
  if (tabs.empty()) return std::nullopt;
  return tabs;
}

void MeetingDetector::report_browser_failure(const BrowserConfig& browser, const std::string& line) {
  // A browser that cannot be asked usually stays so (no consent, no
  // readable session): once per detection run is enough.
  if (reported_browser_failures_.insert(browser.bundle_id).second)
    md_log(line);
  else
    md_verbose(line);
}

std::vector<BrowserTab> MeetingDetector::parse_tab_lines(const std::string& name, const std::string& text) {
  const auto pieces = split_at(text, "\n");
  md_verbose(name + ": AppleScript returned " + std::to_string(pieces.size()) + " lines");
  std::vector<BrowserTab> tabs;
  for (const auto& piece : pieces) {
    const std::string line = trim_space_and_newlines(piece);
    if (line.empty()) continue;
    const auto parts = split_at(line, "|||");
    BrowserTab tab{trim_space(parts[0]), parts.size() > 1 ? trim_space(parts[1]) : std::string()};
    if (tab.url.empty()) continue;
    bool web = starts_with(tab.url, "http");
    bool blank_huddle = tab.url == "about:blank" && contains(lowercased(tab.title), "huddle:");
    if (web || blank_huddle) tabs.push_back(std::move(tab));
  }
  return tabs;
}

}  // namespace meeting_detection
