#include "framework/plugins/fs/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fw::file_io {

namespace {

// The process's umask, read without changing it (umask(2) would, for every
// thread, while it is read).
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

}  // namespace

std::string os_error(int code) { return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"; }
std::string os_error(const std::error_code& code) { return os_error(code.value()); }

base::Error failed(const std::string& what, const std::string& path, int code) {
  return base::Error{"failed to " + what + " " + path + ": " + os_error(code)};
}

base::Result<int> open_regular_file(const std::string& path, const char* what) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return failed(what, path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int code = errno;
    ::close(fd);
    return failed(what, path, code);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return base::Error{"failed to " + std::string(what) + " " + path + ": not a regular file"};
  }
  return fd;
}

base::Result<int> open_regular_for_writing(const std::string& path, int flags, mode_t mode) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK, mode);
  if (fd < 0) return failed("open", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return base::Error{"failed to open " + path + ": not a regular file"};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

std::string shown_size(std::uint64_t bytes) {
  constexpr std::uint64_t kMegabyte = 1 << 20;
  return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

base::Result<void> read_whole(const std::string& path, std::string& out, std::uint64_t max_bytes) {
  auto opened = open_regular_file(path);
  if (!opened) return base::Error{opened.error()};
  int fd = *opened;
  auto too_large = [&] {
    ::close(fd);
    out.clear();
    return base::Error{"failed to read " + path + ": file too large (more than " + shown_size(max_bytes) +
                       "); read it in parts"};
  };
  struct stat info;
  if (::fstat(fd, &info) == 0) {
    if (static_cast<std::uint64_t>(info.st_size) > max_bytes) return too_large();
    out.reserve(static_cast<std::size_t>(info.st_size));
  }
  // The size told may be old (the file grows while it is read) or none at all
  // (files under /proc tell 0): what is read is counted too.
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      return failed("read", path, code);
    }
    if (n == 0) break;
    if (static_cast<std::uint64_t>(n) > max_bytes - out.size()) return too_large();
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

base::Json file_info(const struct stat& info, bool symlink) {
  auto millis = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
  return base::Json{{"isFile", S_ISREG(info.st_mode)},
                    {"isDirectory", S_ISDIR(info.st_mode)},
                    {"isSymlink", symlink},
                    {"size", static_cast<std::uint64_t>(info.st_size)},
                    {"mtime", millis(info.st_mtim)},
                    {"atime", millis(info.st_atim)},
                    {"birthtime", nullptr},
                    {"readonly", (info.st_mode & S_IWUSR) == 0},
                    {"mode", info.st_mode},
                    {"uid", info.st_uid},
                    {"gid", info.st_gid},
                    {"dev", static_cast<std::uint64_t>(info.st_dev)},
                    {"ino", static_cast<std::uint64_t>(info.st_ino)},
                    {"nlink", static_cast<std::uint64_t>(info.st_nlink)}};
}

mode_t without_execute(std::uint32_t mode) { return static_cast<mode_t>(mode) & 0666; }

mode_t folder_mode(std::optional<std::uint32_t> requested) {
  return static_cast<mode_t>(requested.value_or(0755)) & 0777 & ~current_umask();
}

void drop_execute_bits(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07111))
    ::fchmod(fd, without_execute(info.st_mode));
}

base::Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return base::Error{os_error(errno)};
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace fw::file_io
