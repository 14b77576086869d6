#pragma once

#include <string>

#include "modules/meeting_detection/detected_meeting.h"

namespace meeting_detection {

// One JSON object on one line, no whitespace, members platform, title, url,
// bundle_id, source in that order; absent members are left out.
std::string meeting_json(const DetectedMeeting& meeting);

}  // namespace meeting_detection
