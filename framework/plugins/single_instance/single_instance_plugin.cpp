#include "framework/plugins/single_instance/single_instance_plugin.h"

#include <unistd.h>

#include <cstdio>

#include "framework/app/app.h"

namespace fw {

base::Result<void> SingleInstancePlugin::init(App& app) {
  if (!socket_path_) return base::Error{socket_path_.error()};
  auto forwarded = forward_launch(*socket_path_, launch_);
  if (forwarded && forwarded.value()) {
    std::fflush(stdout);
    std::fflush(stderr);
    // Nothing of this process is needed any more; worker threads are
    // running, so leave without running static destructors under them.
    _exit(0);
  }
  auto listener = InstanceListener::start(*socket_path_, [this, &app](LaunchRequest launch) {
    app.runtime().post_main([this, &app, launch = std::move(launch)] { callback_(app, launch.args, launch.cwd); });
  });
  if (!listener) return base::Error{listener.error()};
  listener_ = std::move(listener.value());
  return {};
}

}  // namespace fw
