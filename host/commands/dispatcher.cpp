#include "host/commands/dispatcher.h"

#include <memory>

#include "base/log.h"
#include "host/audio/audio_commands.h"
#include "host/commands/command_catalog.h"
#include "host/commands/command_entry.h"
#include "host/commands/host_info.h"
#include "host/cursor/cursor_tracking.h"
#include "host/drive/drive_locations.h"
#include "host/export/archive_commands.h"
#include "host/export/export_command.h"
#include "host/lib/quit.h"
#include "host/meeting/meeting_commands.h"
#include "host/overlay/main_window_commands.h"
#include "host/overlay/notification_commands.h"
#include "host/overlay/overlay_commands.h"
#include "host/overlay/popup_commands.h"
#include "host/permissions/permission_commands.h"
#include "host/transfer/transfer_commands.h"

namespace host {

fw::CommandTable build_command_table() {
  fw::CommandTable table;
  // Each area adds its own entries with register_<area>_commands(table);
  // together they are the commands of command_catalog.h. Bodies find the
  // application in their call info.
  register_host_info_commands(table);
  register_quit_commands(table);
  register_permission_commands(table);
  register_export_commands(table);
  register_archive_commands(table);
  register_drive_commands(table);
  register_transfer_commands(table);
  register_audio_commands(table);
  register_meeting_commands(table);
  cursor::register_cursor_commands(table);
  overlay::register_overlay_window_commands(table);
  overlay::register_notification_commands(table);
  overlay::register_popup_commands(table);
  overlay::register_main_window_commands(table);
  for (const auto& problem : catalog_mismatches(table)) base::log_err("[Commands] " + problem);
  return table;
}

fw::InvokeHandler make_dispatcher() {
  auto table = std::make_shared<fw::CommandTable>(build_command_table());
  return [table](const fw::Invocation& call, const fw::Reply& reply) {
    if (!call.app) return false;
    return table->dispatch(call, reply, call.app->runtime());
  };
}

}  // namespace host
