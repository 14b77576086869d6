// The single-instance plugin: at build time a launch that finds a running
// copy hands its arguments over and the process ends with code 0; the
// running copy gets them in the second-instance callback on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/plugin.h"
#include "framework/plugins/single_instance/instance_socket.h"

namespace fw {

class SingleInstancePlugin final : public Plugin {
 public:
  using Callback = std::function<void(App&, const std::vector<std::string>& args, const std::string& cwd)>;

  // Without a usable socket (no path, or the socket cannot be reached or
  // bound) the app still runs, alone, and says why on stderr: refusing to
  // start would let anyone who can take the socket's place keep it from
  // running.
  SingleInstancePlugin(base::Result<std::string> socket_path, LaunchRequest this_launch, Callback callback)
      : socket_path_(std::move(socket_path)), launch_(std::move(this_launch)), callback_(std::move(callback)) {}

  std::string name() const override { return "single-instance"; }
  void register_commands(CommandTable&) override {}
  base::Result<void> init(App& app) override;

 private:
  base::Result<std::string> socket_path_;
  LaunchRequest launch_;
  Callback callback_;
  std::unique_ptr<InstanceListener> listener_;
};

}  // namespace fw
