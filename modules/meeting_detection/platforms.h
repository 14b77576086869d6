// The meeting platforms the detector knows: their native apps, the URL
// fragments of their web clients and their display names. Row order matters:
// the first row that fits wins everywhere.
#pragma once

#include <string>
#include <vector>

namespace meeting_detection {

struct MeetingPlatform {
  std::string id;
  std::vector<std::string> bundleIds;    // in the order the native tier tries them
  std::vector<std::string> urlPatterns;  // lower-case host followed directly by a path
  std::string displayName;
};

const std::vector<MeetingPlatform>& MEETING_PLATFORMS();

// The window-owner name under which the window list reports an app's
// windows; empty for apps outside the table.
std::string ownerNameFor(const std::string& bundleId);

// Apps whose call window floats while another app is in front.
struct FloatingCallApp {
  std::string bundleId;
  std::string platform;
  std::string ownerName;
};
const std::vector<FloatingCallApp>& FLOATING_CALL_APPS();

inline constexpr const char* kGoogleMeetHost = "meet.google.com/";

}  // namespace meeting_detection
