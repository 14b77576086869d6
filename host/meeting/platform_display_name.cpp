#include "host/meeting/platform_display_name.h"

namespace host::meeting {
namespace {

struct DisplayName {
  std::string_view id;
  const char* name;
};

// Our own table: the detector's platform list names the same ids, but what
// the interface shows is decided here.
constexpr DisplayName kDisplayNames[] = {
    {"zoom", "Zoom"},         {"google_meet", "Google Meet"}, {"teams", "Microsoft Teams"},  {"webex", "Webex"},
    {"facetime", "FaceTime"}, {"slack", "Slack Huddle"},      {"whatsapp", "WhatsApp Call"},
};

}  // namespace

const char* get_platform_display_name(std::string_view platform) {
  for (const auto& row : kDisplayNames)
    if (row.id == platform) return row.name;
  return "Meeting";
}

}  // namespace host::meeting
