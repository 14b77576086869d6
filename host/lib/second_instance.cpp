#include "host/lib/second_instance.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "base/log.h"
#include "contract/host_events.h"
#include "framework/plugins/deep_link/deep_link_plugin.h"
#include "framework/plugins/single_instance/instance_socket.h"
#include "framework/scope/url_scope.h"
#include "host/manifest/app_config.h"
#include "os/xdg_dirs.h"

namespace host {
namespace {
constexpr std::string_view kLinkPrefix = "tolvek://";

void bring_main_forward(fw::App& app) {
  // Each step is tried even when an earlier one fails.
  (void)app.backend().focus("main");
  (void)app.backend().show("main");
  (void)app.backend().unminimize("main");
}
}  // namespace

std::string quoted_list(const std::vector<std::string>& args) {
  std::string line = "[";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    line += base::dump_json(base::Json(fw::without_secrets(args[i])));
  }
  return line + "]";
}

base::Result<std::string> instance_socket_path() {
  const std::string name = std::string(kIdentifier) + ".sock";
  if (auto runtime = os::runtime_dir()) return *runtime + "/" + name;
  // No runtime folder: a private folder of this user in the shared temporary
  // folder, else (another user may have taken that name first) one in the
  // user's own cache folder, which nobody else can claim. The app's cache
  // folder itself is open to others' eyes (0755): the socket gets a folder
  // of its own inside it, under a short name, as a socket's whole path must
  // fit in 107 bytes however deep the home folder lies.
  struct Place {
    std::string folder, name;
  };
  std::vector<Place> places{{os::temp_dir() + "/" + kIdentifier + "-" + std::to_string(getuid()), name}};
  if (auto cache = os::cache_home()) places.push_back({*cache + "/" + kIdentifier + "/instance", "app.sock"});
  std::string refusals;
  for (const auto& [folder, file] : places) {
    std::error_code ignored;  // a missing parent shows in the claim's own error
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
    auto claimed = fw::claim_private_folder(folder);
    if (claimed) return folder + "/" + file;
    refusals += (refusals.empty() ? "" : "; ") + claimed.error();
  }
  return base::Error{"no place for the single-instance socket: " + refusals};
}

void on_second_instance(fw::App& app, const std::vector<std::string>& args, const std::string&) {
  base::log_out("Second instance detected with args: " + quoted_list(args));
  if (args.size() < 2) {
    base::log_out(
        "WARNING: Second instance detected but no URL found in args. This is expected on macOS if the deep link was "
        "triggered via AppleEvents (e.g. clicking a link). The installed app cannot forward the link to the dev "
        "instance.");
    // There is no dock on Linux: launching the app again is how people reopen it.
    if (app.has_window("main")) bring_main_forward(app);
    return;
  }
  const std::string& url = args[1];
  if (url.size() < kLinkPrefix.size() || url.rfind(kLinkPrefix, 0) != 0) {
    if (app.has_window("main")) bring_main_forward(app);
    return;
  }
  base::log_out("Forwarding deep link to existing instance: " + fw::without_secrets(url));
  if (!app.has_window("main")) return;
  app.emit(event::deep_link_received, base::Json(url));
  fw::DeepLinkPlugin::notify(app, url);
  bring_main_forward(app);
}

}  // namespace host
