// What the interface learns about the host system, the application's cache
// folder, and the recording state that the tray follows.
#pragma once

#include "base/json.h"
#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

std::string get_os_version();
// {name, version, display_name}, keys in this order.
base::OrderedJson get_platform_info();
// {is_development, platform, version, db_path}, keys in this order.
base::OrderedJson get_debug_info(const fw::Config& config);
// Empties "cache" in the application data folder; a missing one stays missing.
base::Result<void> clear_app_cache();
// Sets the shell's recording flag and, once the tray exists, its conversation item's text.
void set_recording_state(fw::App& app, bool recording);

void register_host_info_commands(fw::CommandTable& table);

}  // namespace host
