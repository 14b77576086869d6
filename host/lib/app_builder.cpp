#include "host/lib/app_builder.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "framework/gtk/gtk_clipboard_provider.h"
#include "framework/gtk/gtk_dialog_provider.h"
#include "framework/plugins/clipboard/clipboard_plugin.h"
#include "framework/plugins/deep_link/deep_link_plugin.h"
#include "framework/plugins/dialog/dialog_plugin.h"
#include "framework/plugins/fs/fs_plugin.h"
#include "framework/plugins/http/http_plugin.h"
#include "framework/plugins/opener/opener_plugin.h"
#include "framework/plugins/process/process_plugin.h"
#include "framework/plugins/shell/shell_plugin.h"
#include "framework/plugins/single_instance/single_instance_plugin.h"
#include "framework/plugins/updater/updater_plugin.h"
#include "host/audio/audio_capture.h"
#include "host/commands/dispatcher.h"
#include "host/cursor/cursor_tracking.h"
#include "host/database/migrations.h"
#include "host/database/sql_plugin.h"
#include "host/export/archive_commands.h"
#include "host/lib/base_directories.h"
#include "host/lib/menu_events.h"
#include "host/lib/page_downloads.h"
#include "host/lib/second_instance.h"
#include "host/lib/setup.h"
#include "host/lib/window_lifecycle.h"
#include "host/manifest/app_config.h"
#include "host/manifest/build_settings.h"
#include "host/plugins/autostart_plugin.h"
#include "os/system_info.h"

namespace host {
namespace {

fw::UpdaterSettings updater_settings() {
  fw::UpdaterSettings settings;
  utsname system{};
  settings.arch = uname(&system) == 0 ? system.machine : "unknown";
  settings.target = "linux";
  settings.install_path = os::current_executable();
  settings.temp_file_prefix = ".tolvek-update-";
#if !TOLVEK_RELEASE_BUILD
  // Tests and local runs point the updater at their own host and key.
  if (const char* endpoint = std::getenv("TOLVEK_UPDATE_ENDPOINT")) settings.endpoints = {endpoint};
  if (const char* key = std::getenv("TOLVEK_UPDATER_PUBKEY")) settings.pubkey = key;
  settings.allow_local_http = true;  // the stand-in's update host
#endif
  return settings;
}

std::string current_directory() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

}  // namespace

fw::AppBuilder make_app_builder(const AppParts& parts) {
  fw::SystemOpener opener = parts.opener ? *parts.opener : fw::desktop_opener();
  fw::AppBuilder builder;
  builder.base_directories(base_directories());
  // The platform plugins, in their fixed order (1 to 12).
  builder.plugin(fw::make_fs_plugin());
  builder.plugin(fw::make_http_plugin());
  builder.plugin(std::make_unique<fw::UpdaterPlugin>(updater_settings()));
  builder.plugin(fw::make_opener_plugin(opener));
  builder.plugin(fw::make_shell_plugin(opener));
  builder.plugin(std::make_unique<fw::DeepLinkPlugin>(std::vector<std::string>{kDeepLinkScheme}, parts.args));
  builder.plugin(fw::make_process_plugin());
  builder.plugin(fw::make_clipboard_plugin(fw::gtk_clipboard_provider()));
  builder.plugin(fw::make_dialog_plugin(fw::gtk_dialog_provider()));
  builder.plugin(make_sql_plugin(database_migrations()));  // preloads and migrates tolvek.db when built
  builder.plugin(std::make_unique<AutostartPlugin>());
  if (parts.single_instance)
    builder.plugin(std::make_unique<fw::SingleInstancePlugin>(
        instance_socket_path(), fw::LaunchRequest{parts.args, current_directory()}, on_second_instance));
  builder.plugin(audio::make_audio_capture_plugin());
  builder.plugin(cursor::make_cursor_tracking_plugin());
  builder.plugin(make_export_archives_plugin());
  builder.invoke_handler(make_dispatcher());
  builder.setup(setup_app);
  builder.on_window_event(on_window_event);
  builder.on_menu_event(on_menu_event);
  builder.on_download(save_dialog_downloads(fw::gtk_dialog_provider()));
  return builder;
}

}  // namespace host
