#include "host/lib/run.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "framework/core/log.h"
#include "framework/gtk/gtk_backend.h"
#include "framework/plugins/clipboard/clipboard_plugin.h"
#include "framework/plugins/deep_link/deep_link_plugin.h"
#include "framework/plugins/dialog/dialog_plugin.h"
#include "framework/plugins/fs/fs_plugin.h"
#include "framework/plugins/http/http_plugin.h"
#include "framework/plugins/opener/opener_plugin.h"
#include "framework/plugins/process/process_plugin.h"
#include "framework/plugins/process/relaunch.h"
#include "framework/plugins/shell/shell_plugin.h"
#include "framework/plugins/single_instance/single_instance_plugin.h"
#include "framework/plugins/updater/updater_plugin.h"
#include "host/audio/audio_commands.h"
#include "host/commands/dispatcher.h"
#include "host/database/migrations.h"
#include "host/database/sql_plugin.h"
#include "host/lib/base_directories.h"
#include "host/lib/config_thread.h"
#include "host/lib/menu_events.h"
#include "host/lib/second_instance.h"
#include "host/lib/setup.h"
#include "host/lib/window_lifecycle.h"
#include "host/manifest/app_config.h"
#include "host/manifest/build_settings.h"
#include "host/plugins/autostart_plugin.h"
#include "os/system_info.h"
#include "os/xdg_dirs.h"
#if !TOLVEK_RELEASE_BUILD
#include "os/sim/scripted_run.h"
#endif

namespace host {
namespace {
constexpr int kStartupFailure = 101;

bool env_is(const char* name, const char* value) {
  const char* set = std::getenv(name);
  return set && std::string(set) == value;
}

fw::GtkBackendOptions backend_options(const fw::Config& config) {
  fw::GtkBackendOptions options;
  if (auto data = os::data_home()) options.data_directory = *data + "/" + config.package.identifier + "/webview";
  if (auto cache = os::cache_home()) options.cache_directory = *cache + "/" + config.package.identifier + "/webview";
  options.developer_tools = !TOLVEK_RELEASE_BUILD;
  // Automation is opt-in per launch: a WebDriver session can drive every page.
  options.automation = env_is("TOLVEK_WEBDRIVER", "1");
  options.app_name = config.package.product_name;
  options.app_version = config.package.version;
  if (config.dev_url) options.dev_url = *config.dev_url;
  return options;
}

fw::UpdaterSettings updater_settings() {
  fw::UpdaterSettings settings;
  utsname system{};
  settings.arch = uname(&system) == 0 ? system.machine : "unknown";
  settings.target = "linux";
  settings.install_path = os::current_executable();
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

#if !TOLVEK_RELEASE_BUILD
// Debug builds with TOLVEK_TRACE_EVENTS=1 log each event the host emits, so
// that tests of the real app can see menus and windows reach the interface.
// Payloads may carry links with tokens or audio: only null and booleans are
// shown, other payloads by their kind.
void trace_events(fw::App& app) {
  if (!env_is("TOLVEK_TRACE_EVENTS", "1")) return;
  app.events().set_observer([](const std::string* target, const std::string& event, const fw::Json& payload) {
    std::string shown =
        payload.is_null() || payload.is_boolean() ? payload.dump() : std::string("<") + payload.type_name() + ">";
    fw::log_out("[Event] " + event + " " + shown + (target ? " to " + *target : ""));
  });
}
#endif
}  // namespace

int run(const std::vector<std::string>& args) {
#if !TOLVEK_RELEASE_BUILD
  // End-to-end tests run the real app against scripted system services.
  if (auto error = os::sim::install_from_environment()) {
    fw::log_err(*error);
    return kStartupFailure;
  }
#endif
  auto migrations = database_migrations();

  fw::AppBuilder builder;
  builder.base_directories(base_directories());
  // The platform plugins, in their fixed order (1 to 12).
  builder.plugin(fw::make_fs_plugin());
  builder.plugin(fw::make_http_plugin());
  builder.plugin(std::make_unique<fw::UpdaterPlugin>(updater_settings()));
  builder.plugin(fw::make_opener_plugin());
  builder.plugin(fw::make_shell_plugin());
  builder.plugin(std::make_unique<fw::DeepLinkPlugin>(std::vector<std::string>{kDeepLinkScheme}, args));
  builder.plugin(fw::make_process_plugin());
  builder.plugin(fw::make_clipboard_plugin());
  builder.plugin(fw::make_dialog_plugin());
  builder.plugin(make_sql_plugin(std::move(migrations)));  // preloads and migrates tolvek.db when built
  builder.plugin(std::make_unique<AutostartPlugin>());
  builder.plugin(std::make_unique<fw::SingleInstancePlugin>(
      instance_socket_path(), fw::LaunchRequest{args, current_directory()}, on_second_instance));
  static fw::App* app_handle = nullptr;
  builder.invoke_handler(make_dispatcher(&app_handle));
  builder.setup(setup_app);
  builder.on_window_event(on_window_event);
  builder.on_menu_event(on_menu_event);

  auto built_config = build_config_on_thread(build_app_config);
  if (auto* failure = std::get_if<ConfigThreadFailure>(&built_config)) {
    if (*failure == ConfigThreadFailure::CannotCreateThread)
      fw::log_err("unable to create thread with 8MiB stack");
    else
      fw::log_err("error while creating the generated configuration: the configuration failed to build");
    return kStartupFailure;
  }
  fw::Config config = std::move(std::get<fw::Config>(built_config));
#if !TOLVEK_RELEASE_BUILD
  config.load_from_dev_url = env_is("TOLVEK_DEV_SERVER", "1");
#endif

  auto backend = fw::make_gtk_backend(backend_options(config));
  if (!backend) {
    fw::log_err("error while building the application: " + backend.error());
    return kStartupFailure;
  }
  auto app = builder.build(std::move(config), std::move(backend.value()));
  if (!app) {
    fw::log_err("error while building the application: " + app.error());
    return kStartupFailure;
  }
  app_handle = app.value().get();
#if !TOLVEK_RELEASE_BUILD
  trace_events(*app.value());
#endif
  int code = app.value()->run(on_run_event);
  // Capture threads emit through the application: end them before it goes.
  audio::shutdown_audio_capture();
  app_handle = nullptr;
  bool restart = app.value()->restart_requested();
  app.value().reset();  // windows, sockets and files are closed before a restart
  if (restart) fw::log_err(fw::relaunch_current_process());
  return code;
}

}  // namespace host
