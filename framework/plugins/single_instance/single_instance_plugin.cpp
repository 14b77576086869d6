#include "framework/plugins/single_instance/single_instance_plugin.h"

#include <unistd.h>

#include <cstdio>

#include "base/log.h"
#include "framework/app/app.h"

namespace fw {

base::Result<void> SingleInstancePlugin::init(App& app) {
  auto without_socket = [](const std::string& why) {
    base::log_err("[SingleInstance] running without the single-instance socket: " + why);
    return base::Result<void>{};
  };
  if (!socket_path_) return without_socket(socket_path_.error());
  auto forwarded = forward_launch(*socket_path_, launch_);
  if (!forwarded) return without_socket(forwarded.error());
  if (forwarded.value()) {
    std::fflush(stdout);
    std::fflush(stderr);
    // Nothing of this process is needed any more; worker threads are
    // running, so leave without running static destructors under them.
    _exit(0);
  }
  auto listener = InstanceListener::start(*socket_path_, [this, &app](LaunchRequest launch) {
    app.runtime().post_main([this, &app, launch = std::move(launch)] { callback_(app, launch.args, launch.cwd); });
  });
  if (!listener) return without_socket(listener.error());
  listener_ = std::move(listener.value());
  return {};
}

}  // namespace fw
