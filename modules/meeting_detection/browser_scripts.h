#pragma once

namespace meeting_detection {

// Script A lists the front window's active tab first, then every tab of
// every window; script F (Firefox) reports only the front document.
extern const char* const kChromeScript;
extern const char* const kSafariScript;
extern const char* const kEdgeScript;
extern const char* const kFirefoxScript;
extern const char* const kBraveScript;
extern const char* const kArcScript;

}  // namespace meeting_detection
