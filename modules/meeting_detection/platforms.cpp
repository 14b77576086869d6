#include "modules/meeting_detection/platforms.h"

#include <map>

namespace meeting_detection {

const std::vector<MeetingPlatform>& meeting_platforms() {
  // Function-local statics are built once, thread-safely, on first use.
  static const std::vector<MeetingPlatform> platforms = {
      {"zoom", {"us.zoom.xos"}, {"zoom.us/j/", "zoom.us/wc/", "zoom.us/my/"}, "Zoom"},
      {"google_meet", {}, {}, "Google Meet"},
      {"teams",
       {"com.microsoft.teams", "com.microsoft.teams2"},
       {"teams.microsoft.com/l/meetup", "teams.live.com/meet/"},
       "Microsoft Teams"},
      {"webex",
       {"com.cisco.webexmeetingsapp", "com.webex.meetingmanager"},
       {".webex.com/meet/", ".webex.com/join/"},
       "Webex"},
      {"facetime", {"com.apple.FaceTime"}, {"facetime.apple.com/join"}, "FaceTime"},
      {"slack", {"com.tinyspeck.slackmacgap"}, {"app.slack.com/huddle/"}, "Slack Huddle"},
      {"whatsapp", {"net.whatsapp.WhatsApp"}, {}, "WhatsApp Call"},
  };
  return platforms;
}

std::string owner_name_for(const std::string& bundle_id) {
  static const std::map<std::string, std::string> owners = {
      {"us.zoom.xos", "zoom.us"},
      {"com.microsoft.teams", "Microsoft Teams"},
      {"com.microsoft.teams2", "Microsoft Teams"},
      {"com.tinyspeck.slackmacgap", "Slack"},
      {"com.apple.FaceTime", "FaceTime"},
      {"com.cisco.webexmeetingsapp", "Webex"},
      {"com.webex.meetingmanager", "Webex"},
      {"net.whatsapp.WhatsApp", "WhatsApp"},
  };
  auto found = owners.find(bundle_id);
  return found == owners.end() ? std::string() : found->second;
}

const std::vector<FloatingCallApp>& floating_call_apps() {
  static const std::vector<FloatingCallApp> apps = {
      {"net.whatsapp.WhatsApp", "whatsapp", "WhatsApp"},
      {"com.apple.FaceTime", "facetime", "FaceTime"},
  };
  return apps;
}

}  // namespace meeting_detection
