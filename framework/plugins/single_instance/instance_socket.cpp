#include "framework/plugins/single_instance/instance_socket.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "base/json.h"
#include "base/log.h"
#include "framework/bridge/untrusted_json.h"

namespace fw {
namespace {

constexpr std::size_t kMaxMessage = 1 << 20;

base::Result<sockaddr_un> address_of(const std::string& path) {
  sockaddr_un address{};
  // An empty or relative name would land in the abstract namespace or
  // wherever the process happens to run.
  if (path.empty() || path[0] != '/')
    return base::Error{"the instance socket needs an absolute path, not \"" + path + "\""};
  if (path.size() >= sizeof address.sun_path) return base::Error{"socket path too long: " + path};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

std::optional<uid_t> peer_uid(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return std::nullopt;
  return peer.uid;
}

bool write_all(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads until the peer closes its side or the limit is reached.
std::string read_all(int fd, int timeout_ms) {
  std::string text;
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) break;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxMessage) break;
  }
  return text;
}

}  // namespace

std::string encode_launch(const LaunchRequest& launch) {
  return base::dump_json(base::Json{{"args", launch.args}, {"cwd", launch.cwd}});
}

std::optional<LaunchRequest> decode_launch(const std::string& text) {
  base::Json parsed = parse_untrusted_json(text);
  if (!parsed.is_object() || !parsed["args"].is_array() || !parsed["cwd"].is_string()) return std::nullopt;
  LaunchRequest launch;
  for (const auto& arg : parsed["args"]) {
    if (!arg.is_string()) return std::nullopt;
    launch.args.push_back(arg.get<std::string>());
  }
  launch.cwd = parsed["cwd"].get<std::string>();
  return launch;
}

base::Result<void> claim_private_folder(const std::string& folder) {
  if (folder.empty() || folder[0] != '/')
    return base::Error{"the instance folder needs an absolute path, not \"" + folder + "\""};
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return base::Error{"cannot create " + folder + ": " + std::strerror(errno)};
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return base::Error{"cannot use " + folder + ": " + std::strerror(errno)};
  if (!S_ISDIR(info.st_mode)) return base::Error{"cannot use " + folder + ": it is not a folder"};
  if (info.st_uid != getuid()) return base::Error{"cannot use " + folder + ": it belongs to another user"};
  if (info.st_mode & 077) return base::Error{"cannot use " + folder + ": other users may enter it"};
  return {};
}

base::Result<bool> forward_launch(const std::string& socket_path, const LaunchRequest& launch) {
  auto address = address_of(socket_path);
  if (!address) return base::Error{address.error()};
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return base::Error{std::strerror(errno)};
  if (connect(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address) != 0) {
    int error = errno;
    close(fd);
    if (error == ENOENT || error == ECONNREFUSED) return false;
    return base::Error{std::strerror(error)};
  }
  // Whoever listens hears this launch's sign-in link: it must be this user.
  if (peer_uid(fd) != getuid()) {
    close(fd);
    return base::Error{"another user holds the instance socket " + socket_path};
  }
  bool sent = write_all(fd, encode_launch(launch));
  shutdown(fd, SHUT_WR);
  // Wait for the running copy to confirm, so a launch is not lost when we exit.
  std::string answer = read_all(fd, 5000);
  close(fd);
  if (!sent || answer != "ok") return base::Error{"the running copy did not take the launch"};
  return true;
}

base::Result<std::unique_ptr<InstanceListener>> InstanceListener::start(const std::string& socket_path,
                                                                        Handler handler) {
  auto address = address_of(socket_path);
  if (!address) return base::Error{address.error()};
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return base::Error{std::strerror(errno)};
  // The socket is born private: only this user may connect.
  mode_t old_mask = umask(0177);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address);
  if (bound != 0 && errno == EADDRINUSE) {
    auto answered = forward_launch(socket_path, {{}, ""});
    if (answered && !answered.value()) {
      unlink(socket_path.c_str());  // left behind by a copy that crashed
      bound = bind(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address);
    } else {
      errno = EADDRINUSE;
    }
  }
  int bind_error = errno;
  umask(old_mask);
  if (bound != 0 || listen(fd, 8) != 0) {
    close(fd);
    return base::Error{std::string("cannot listen on ") + socket_path + ": " + std::strerror(bind_error)};
  }
  chmod(socket_path.c_str(), 0600);
  int stop_fd = eventfd(0, EFD_CLOEXEC);
  if (stop_fd < 0) {
    const int error = errno;
    close(fd);
    unlink(socket_path.c_str());
    return base::Error{std::string("cannot listen on ") + socket_path + ": " + std::strerror(error)};
  }
  return std::unique_ptr<InstanceListener>(new InstanceListener(socket_path, fd, stop_fd, std::move(handler)));
}

InstanceListener::InstanceListener(std::string path, int fd, int stop_fd, Handler handler)
    : path_(std::move(path)), fd_(fd), stop_fd_(stop_fd), handler_(std::move(handler)), thread_([this] { serve(); }) {}

InstanceListener::~InstanceListener() {
  stopping_ = true;
  const std::uint64_t one = 1;
  (void)!write(stop_fd_, &one, sizeof one);
  thread_.join();
  close(stop_fd_);
  close(fd_);
  unlink(path_.c_str());
}

void InstanceListener::serve() {
  while (!stopping_) {
    // Sleeps until a copy connects or the listener is told to stop.
    pollfd waits[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (poll(waits, 2, -1) <= 0 || waits[1].revents != 0) continue;
    int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    if (peer_uid(client) != getuid()) {
      ++refused_;
      base::log_err("[SingleInstance] refused a connection from another user");
      close(client);
      continue;
    }
    auto launch = decode_launch(read_all(client, 2000));
    // An empty probe (a starting copy checking for a live one) is answered, not handled.
    if (launch) write_all(client, "ok");
    close(client);
    if (launch && !(launch->args.empty() && launch->cwd.empty())) handler_(std::move(*launch));
  }
}

}  // namespace fw
