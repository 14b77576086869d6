#include "host/plugins/autostart_plugin.h"

#include "host/commands/command_entry.h"
#include "host/permissions/login_item.h"

namespace host {
namespace {
base::Result<base::Json> set_enabled(bool enabled) {
  auto done = set_autostart_enabled(enabled);
  if (!done) return base::Error{done.error()};
  return base::Json(nullptr);
}
}  // namespace

void AutostartPlugin::register_commands(fw::CommandTable& table) {
  // Registration writes files: kept off the main thread and the worker pool.
  table.add("plugin:autostart|enable", fw::CommandKind::Blocking, command([] { return set_enabled(true); }));
  table.add("plugin:autostart|disable", fw::CommandKind::Blocking, command([] { return set_enabled(false); }));
  table.add("plugin:autostart|is_enabled", fw::CommandKind::Blocking, command([]() -> base::Result<base::Json> {
              return base::Json(login_item_status() == os::LoginItemStatus::Enabled);
            }));
}

}  // namespace host
