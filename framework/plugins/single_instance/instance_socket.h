// One running copy per user: the first process listens on a Unix socket
// (mode 0600) and takes, from processes of the same user only, the command
// lines of later launches; a later launch hands its arguments over and ends,
// but only to a listener of its own user (its arguments carry sign-in links).
// Socket paths are absolute file paths: never the abstract namespace, where
// any local user could bind the name first.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/result.h"

namespace fw {

struct LaunchRequest {
  std::vector<std::string> args;
  std::string cwd;
};

// Creates folder (mode 0700) when missing and checks that it is a real
// folder of this user that nobody else may enter: the place for a socket
// when the session has no runtime folder. The error says what is wrong.
base::Result<void> claim_private_folder(const std::string& folder);

// Sends a launch to the running copy. True when one took it; false when
// nobody listens at the path (the caller is then the first copy).
base::Result<bool> forward_launch(const std::string& socket_path, const LaunchRequest& launch);

class InstanceListener {
 public:
  using Handler = std::function<void(LaunchRequest)>;  // called on the listener's thread

  // Binds the socket (replacing a stale one nobody answers on) and starts
  // accepting. Fails when another copy listens there.
  static base::Result<std::unique_ptr<InstanceListener>> start(const std::string& socket_path, Handler handler);
  ~InstanceListener();  // stops accepting and removes the socket

  const std::string& path() const { return path_; }
  int refused_peers() const { return refused_; }

 private:
  InstanceListener(std::string path, int fd, int stop_fd, Handler handler);
  void serve();

  std::string path_;
  int fd_;
  int stop_fd_;  // readable once the listener is to stop
  Handler handler_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> refused_{0};
  std::thread thread_;
};

// Reading and writing the messages (one JSON object per connection).
std::string encode_launch(const LaunchRequest& launch);
std::optional<LaunchRequest> decode_launch(const std::string& text);

}  // namespace fw
