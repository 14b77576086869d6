// The meeting record the detector reports, read strictly from its JSON text
// and written back as the command reply.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace host::meeting {

struct DetectedMeeting {
  std::string platform;  // "zoom", "google_meet", ...
  std::optional<std::string> title;
  std::optional<std::string> url;
  std::optional<std::string> bundleId;
  std::string source;  // "native_app" or "browser"
};

// An object (members in any order, unknown ones skipped, none twice) or an
// array of the five values in member order; platform and source must be
// strings, the others strings or null or missing. Only JSON white space may
// follow. Nothing for any other text.
std::optional<DetectedMeeting> read_detected_meeting(std::string_view text);

// All five members in order, an absent one as null.
base::Json detected_meeting_json(const DetectedMeeting& meeting);

// A JSON array of strings with the same rule on what may follow; nothing
// for any other text.
std::optional<std::vector<std::string>> read_string_array(std::string_view text);

}  // namespace host::meeting
