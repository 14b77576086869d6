#include "host/lib/run.h"

#include <cstdlib>
#include <string>

#include "base/log.h"
#include "framework/gtk/gtk_backend.h"
#include "framework/plugins/process/relaunch.h"
#include "host/icons/app_icon.h"
#include "host/lib/app_builder.h"
#include "host/lib/config_thread.h"
#include "host/lib/quit.h"
#include "host/lib/window_lifecycle.h"
#include "host/manifest/app_config.h"
#include "host/manifest/build_settings.h"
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
  options.icon_png = std::string(app_icon_png());
  // The app waits in the tray all day: a look every five minutes instead of
  // WebKit's thirty seconds. The limits it checks are fractions of the
  // machine's memory, which an idle page does not approach between two looks.
  options.memory_check_seconds = 300;
#if !TOLVEK_RELEASE_BUILD
  // Tests cannot drive the desktop's save dialog: a page's download takes the
  // answer the test put on the page, as the interface's own saves do in its
  // end-to-end build.
  if (options.automation)
    options.download_answer_script =
        "(() => { const hooks = window.__TOLVEK_E2E__;"
        " return hooks && 'saveDialogAnswer' in hooks ? hooks.saveDialogAnswer : undefined; })()";
#endif
  return options;
}

#if !TOLVEK_RELEASE_BUILD
// Debug builds with TOLVEK_TRACE_EVENTS=1 log each event the host emits, so
// that tests of the real app can see menus and windows reach the interface.
// Payloads may carry links with tokens or audio: only null and booleans are
// shown, other payloads by their kind.
void trace_events(fw::App& app) {
  if (!env_is("TOLVEK_TRACE_EVENTS", "1")) return;
  app.events().set_observer([](const std::string* target, const std::string& event, const base::Json& payload) {
    std::string shown =
        payload.is_null() || payload.is_boolean() ? payload.dump() : std::string("<") + payload.type_name() + ">";
    base::log_out("[Event] " + event + " " + shown + (target ? " to " + *target : ""));
  });
}
#endif
}  // namespace

int run(const std::vector<std::string>& args) {
#if !TOLVEK_RELEASE_BUILD
  // End-to-end tests run the real app against scripted system services.
  if (auto error = os::sim::install_from_environment()) {
    base::log_err(*error);
    return kStartupFailure;
  }
#endif
  fw::AppBuilder builder = make_app_builder(AppParts{args});

  auto built_config = build_config_on_thread(build_app_config);
  if (auto* failure = std::get_if<ConfigThreadFailure>(&built_config)) {
    if (*failure == ConfigThreadFailure::CannotCreateThread)
      base::log_err("unable to create thread with 8MiB stack");
    else
      base::log_err("error while creating the generated configuration: the configuration failed to build");
    return kStartupFailure;
  }
  fw::Config config = std::move(std::get<fw::Config>(built_config));
#if !TOLVEK_RELEASE_BUILD
  config.load_from_dev_url = env_is("TOLVEK_DEV_SERVER", "1");
#endif

  auto backend = fw::make_gtk_backend(backend_options(config));
  if (!backend) {
    base::log_err("error while building the application: " + backend.error());
    return kStartupFailure;
  }
  auto app = builder.build(std::move(config), std::move(backend.value()));
  if (!app) {
    base::log_err("error while building the application: " + app.error());
    return kStartupFailure;
  }
#if !TOLVEK_RELEASE_BUILD
  trace_events(*app.value());
#endif
  int code = app.value()->run(on_run_event);
  bool restart = app.value()->restart_requested();
  // A worker that does not come back must not keep a quit process on screen.
  if (!restart) end_process_after(kTeardownLimit, code);
  app.value().reset();  // windows, sockets and files are closed before a restart
  if (restart) base::log_err(fw::relaunch_current_process());
  return code;
}

}  // namespace host
