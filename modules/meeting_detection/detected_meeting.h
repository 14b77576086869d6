// A meeting one detection tier found.
#pragma once

#include <optional>
#include <string>

namespace meeting_detection {

struct DetectedMeeting {
  std::string platform;                  // an id of meeting_platforms
  std::optional<std::string> title;      // the tab title, where the tier has one
  std::optional<std::string> url;        // the browser tab's address
  std::optional<std::string> bundle_id;  // the native meeting app
  std::string source;                    // "native_app" or "browser"
  // The browser tab it was found in (os::BrowserTab::id), when the browser
  // says; never reported, only told apart by.
  std::optional<std::string> tab_id = std::nullopt;

  bool operator==(const DetectedMeeting&) const = default;
};

}  // namespace meeting_detection
