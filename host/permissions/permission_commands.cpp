#include "host/permissions/permission_commands.h"

#include "host/commands/command_entry.h"
#include "host/permissions/login_item.h"
#include "host/permissions/permission_checker.h"

namespace host {
namespace {
struct PermissionArgs {
  PermissionType permission;
};
PermissionArgs read_permission(fw::ArgReader& reader) { return {read_permission_argument(reader)}; }

struct EnabledArgs {
  bool enabled;
};
EnabledArgs read_enabled(fw::ArgReader& reader) { return {reader.required<bool>("enabled")}; }

base::Result<base::Json> null_or_error(const base::Result<void>& done) {
  if (!done) return base::Error{done.error()};
  return base::Json(nullptr);
}

void add_blocking(fw::CommandTable& table, const char* name, fw::CommandTable::Prepare prepare) {
  table.add(name, fw::CommandKind::Blocking, std::move(prepare));
}
}  // namespace

void register_permission_commands(fw::CommandTable& table) {
  add_blocking(table, "check_permission_status",
               command<PermissionArgs>(read_permission, [](const PermissionArgs& args) -> base::Result<base::Json> {
                 auto result = check_permission(args.permission);
                 if (!result) return base::Error{result.error()};
                 return to_json(*result);
               }));
  add_blocking(table, "check_all_permissions", command([]() -> base::Result<base::Json> {
                 base::Json all = base::Json::object();
                 for (auto type : kPermissionTypes) {
                   auto result = check_permission(type);
                   if (!result) return base::Error{result.error()};
                   all[permission_type_text(type)] = to_json(*result);
                 }
                 return all;
               }));
  add_blocking(table, "request_permission", command<PermissionArgs>(read_permission, [](const PermissionArgs& args) {
                 return null_or_error(request_permission(args.permission));
               }));
  add_blocking(table, "open_system_settings", command<PermissionArgs>(read_permission, [](const PermissionArgs& args) {
                 return null_or_error(open_permission_settings(args.permission));
               }));
  add_blocking(table, "set_autostart_enabled", command<EnabledArgs>(read_enabled, [](const EnabledArgs& args) {
                 return null_or_error(set_autostart_enabled(args.enabled));
               }));
}

bool login_item_enabled() {
  auto result = check_permission(PermissionType::Autostart);
  return result && result->status == PermissionStatus::Granted;
}

}  // namespace host
