#include "host/meeting/meeting_commands.h"

#include "base/log.h"
#include "host/commands/command_entry.h"
#include "host/meeting/detected_meeting.h"
#include "host/meeting/meeting_events.h"
#include "host/meeting/module_text.h"
#include "modules/meeting_detection/meeting_detection.h"

namespace host {
namespace {

struct DebugArgs {
  bool enabled = false;
};
DebugArgs read_debug(fw::ArgReader& args) { return {args.required<bool>("enabled")}; }

base::Result<base::Json> start_detection(const fw::CallInfo& call) {
  // The target is set first, whatever the outcome: a detector that already
  // runs reports to this application from now on.
  meeting::send_meeting_events_to(*call.app);
  if (isDetectingMeetings() == 1) return base::Json(nullptr);
  if (startMeetingDetection(meeting::meeting_detected_callback, meeting::meeting_ended_callback) != 1)
    return base::Error{"Failed to start meeting detection"};
  base::log_out("[MeetingDetection] Started detection polling");
  return base::Json(nullptr);
}

base::Result<base::Json> check_now() {
  auto text = meeting::take_module_text(checkMeetingNow());
  if (!text) return base::Json(nullptr);
  auto meeting = meeting::read_detected_meeting(*text);
  return meeting ? meeting::detected_meeting_json(*meeting) : base::Json(nullptr);
}

base::Result<base::Json> denied_browsers() {
  auto text = meeting::take_module_text(getAutomationDeniedBrowsers());
  auto names = text ? meeting::read_string_array(*text) : std::nullopt;
  return names ? base::Json(*names) : base::Json::array();
}

}  // namespace

void register_meeting_commands(fw::CommandTable& table) {
  constexpr auto kNow = fw::CommandKind::Immediate;
  table.add("start_meeting_detection", kNow, command(start_detection));
  table.add("stop_meeting_detection", kNow, command([]() -> base::Result<base::Json> {
              stopMeetingDetection();
              base::log_out("[MeetingDetection] Stopped detection");
              return base::Json(nullptr);
            }));
  table.add("is_detecting_meetings", kNow,
            command([]() -> base::Result<base::Json> { return base::Json(isDetectingMeetings() == 1); }));
  table.add("check_meeting_now", kNow, command(check_now));
  table.add("set_meeting_detection_debug", kNow, command<DebugArgs>(read_debug, [](const DebugArgs& args) {
              (void)setMeetingDetectionDebug(args.enabled ? 1 : 0);
              return base::Result<base::Json>(base::Json(nullptr));
            }));
  // The module only answers its switch when it is set, so it is set back
  // to what it answered (all on the main thread: nothing runs in between).
  table.add("is_meeting_detection_debug_enabled", kNow, command([]() -> base::Result<base::Json> {
              int32_t enabled = setMeetingDetectionDebug(0);
              (void)setMeetingDetectionDebug(enabled);
              return base::Json(enabled == 1);
            }));
  table.add("get_automation_denied_browsers", kNow, command(denied_browsers));
}

}  // namespace host
