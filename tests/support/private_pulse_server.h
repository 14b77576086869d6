// A PulseAudio daemon of the test's own, in a temporary folder, that clients
// reach through address() (set it as PULSE_SERVER). It never touches the
// user's sound server and is stopped when the object goes away.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class PrivatePulseServer {
 public:
  // modules: extra modules to load with their arguments, e.g.
  // "module-null-sink" (a sink and its monitor source); commands: server
  // commands run once they are loaded ("set-default-sink out"). Nothing when
  // the daemon does not come up.
  static std::unique_ptr<PrivatePulseServer> start(const std::vector<std::string>& modules = {"module-null-sink"},
                                                   const std::vector<std::string>& commands = {});
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  // Ends the daemon as a crash would, leaving its clients behind.
  void kill();
  // After kill(): the same daemon again, with the same modules and commands,
  // on the same address. False when it does not come up.
  bool restart();

  // "unix:<folder>/native"
  const std::string& address() const { return address_; }

 private:
  PrivatePulseServer() = default;
  bool launch();
  std::string socket_path() const { return folder_ + "/native"; }
  std::string script_path() const { return folder_ + "/server.pa"; }
  pid_t pid_ = -1;
  std::string folder_;
  std::string address_;
};

}  // namespace testing_support
