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
std::string firstCharacters(const std::string& text, long count) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    return text.substr(0, static_cast<size_t>(count));
  if (g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) <= count) return text;
  const char* end = g_utf8_offset_to_pointer(text.data(), count);
  return std::string(text.data(), end);
}

std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

const std::vector<BrowserConfig>& SUPPORTED_BROWSERS() {
  static const std::vector<BrowserConfig> browsers = {
      {"com.google.Chrome", "Google Chrome", kChromeScript},    {"com.apple.Safari", "Safari", kSafariScript},
      {"com.microsoft.edgemac", "Microsoft Edge", kEdgeScript}, {"org.mozilla.firefox", "Firefox", kFirefoxScript},
      {"com.brave.Browser", "Brave Browser", kBraveScript},     {"company.thebrowser.Browser", "Arc", kArcScript},
  };
  return browsers;
}

std::optional<DetectedMeeting> MeetingDetector::detectBrowserMeeting() {
  const auto apps = services_.apps->snapshot();
  if (mdVerboseEnabled()) {
    std::string ids;
    for (const auto& app : apps) {
      if (!app.bundle_id) continue;
      if (!ids.empty()) ids += ", ";
      ids += *app.bundle_id;
    }
    mdVerbose("Running apps: " + ids);
  }
  for (const auto& browser : SUPPORTED_BROWSERS()) {
    bool running = false;
    for (const auto& app : apps) running = running || (app.bundle_id && *app.bundle_id == browser.bundleId);
    if (!running) continue;
    mdVerbose("Checking browser: " + browser.name + " (" + browser.bundleId + ")");
    auto tabs = getBrowserTabs(browser);
    if (!tabs) {
      mdVerbose(browser.name + ": no tabs returned");
      continue;
    }
    mdVerbose(browser.name + ": got " + std::to_string(tabs->size()) + " tabs");
    for (const auto& tab : *tabs) {
      if (auto meeting = matchUrlToPlatform(tab.url, tab.title)) {
        mdVerbose(browser.name + ": MATCH platform=" + meeting->platform + " url=" + firstCharacters(tab.url, 90));
        return meeting;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::vector<BrowserTab>> MeetingDetector::getBrowserTabs(const BrowserConfig& browser) {
  auto outcome = services_.scripts->run(browser.bundleId, browser.tabScript, browserScriptTimeLimit);
  switch (outcome.kind) {
    case os::ScriptOutcome::Kind::CompileError:
      reportBrowserFailure(browser, "AppleScript failed to compile for " + browser.name);
      return std::nullopt;
    case os::ScriptOutcome::Kind::RunError:
      reportBrowserFailure(browser, "AppleScript error for " + browser.name + ": " + outcome.error);
      return std::nullopt;
    case os::ScriptOutcome::Kind::NoText:
      mdVerbose(browser.name + ": AppleScript returned no string output");
      mdVerbose(browser.name + ": Parsed 0 tabs");
      return std::nullopt;
    case os::ScriptOutcome::Kind::Text:
      break;
  }
  reportedBrowserFailures.erase(browser.bundleId);
  auto tabs = parseTabLines(browser.name, outcome.text);
  mdVerbose(browser.name + ": Parsed " + std::to_string(tabs.size()) + " tabs");
  if (tabs.empty()) return std::nullopt;
  return tabs;
}

void MeetingDetector::reportBrowserFailure(const BrowserConfig& browser, const std::string& line) {
  // A browser that cannot be asked usually stays so (no consent, no
  // readable session): once per detection run is enough.
  if (reportedBrowserFailures.insert(browser.bundleId).second)
    mdLog(line);
  else
    mdVerbose(line);
}

std::vector<BrowserTab> MeetingDetector::parseTabLines(const std::string& name, const std::string& text) {
  const auto pieces = splitAt(text, "\n");
  mdVerbose(name + ": AppleScript returned " + std::to_string(pieces.size()) + " lines");
  std::vector<BrowserTab> tabs;
  for (const auto& piece : pieces) {
    const std::string line = trimSpaceAndNewlines(piece);
    if (line.empty()) continue;
    const auto parts = splitAt(line, "|||");
    BrowserTab tab{trimSpace(parts[0]), parts.size() > 1 ? trimSpace(parts[1]) : std::string()};
    if (tab.url.empty()) continue;
    bool web = startsWith(tab.url, "http");
    bool blankHuddle = tab.url == "about:blank" && contains(lowercased(tab.title), "huddle:");
    if (web || blankHuddle) tabs.push_back(std::move(tab));
  }
  return tabs;
}

}  // namespace meeting_detection
