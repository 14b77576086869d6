// The meeting platforms the detector knows: their native apps, the URL
// fragments of their web clients and their display names. Row order matters:
// the first row that fits wins everywhere.
#pragma once

#include <string>
#include <vector>

namespace meeting_detection {

struct MeetingPlatform {
  std::string id;
  std::vector<std::string> bundle_ids;    // in the order the native tier tries them
  std::vector<std::string> url_patterns;  // lower-case host followed directly by a path
  std::string display_name;
};

const std::vector<MeetingPlatform>& meeting_platforms();

// The window-owner name under which the window list reports an app's
// windows; empty for apps outside the table.
std::string owner_name_for(const std::string& bundle_id);

// Apps whose call window floats while another app is in front.
struct FloatingCallApp {
  std::string bundle_id;
  std::string platform;
  std::string owner_name;
};
const std::vector<FloatingCallApp>& floating_call_apps();

inline constexpr const char* kGoogleMeetHost = "meet.google.com/";

}  // namespace meeting_detection
