#include "host/files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "host/files/file_names.h"
#include "host/files/os_error.h"

namespace host {
namespace {

base::Result<void> check_target(const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) return {};
  if (S_ISLNK(info.st_mode)) return base::Error{target + " is a symbolic link."};
  if (S_ISDIR(info.st_mode)) return base::Error{os_error_text(EISDIR)};
  return {};
}

}  // namespace

base::Result<void> write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return base::Error{os_error_text(errno)};
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

base::Result<ReplacingFile> ReplacingFile::create(const std::string& target) {
  if (auto checked = check_target(target); !checked) return base::Error{checked.error()};
  auto slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Keep the temporary name within the file system's 255-byte limit.
  if (name.size() > 200) name.resize(200);

  struct stat existing {};
  bool replaces_file = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    std::string temporary = folder + "." + name + "." + suffix + ".part";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return base::Error{os_error_text(errno)};
    }
    // Replacing a file keeps its read and write permissions, as overwriting it
    // in place would, but never execute or set-id bits: what is written here
    // is data, and must not run as the program it replaced.
    if (replaces_file) fchmod(fd, existing.st_mode & 0666);
    return ReplacingFile(target, temporary, fd);
  }
  return base::Error{os_error_text(EEXIST)};
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_) {
  other.fd_ = -1;
  other.temporary_.clear();
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

base::Result<void> ReplacingFile::close_written() {
  if (fsync(fd_) != 0) return base::Error{os_error_text(errno)};
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return base::Error{os_error_text(errno)};
  return {};
}

base::Result<void> ReplacingFile::commit() {
  if (auto closed = close_written(); !closed) return closed;
  if (auto checked = check_target(target_); !checked) return checked;
  if (rename(temporary_.c_str(), target_.c_str()) != 0) return base::Error{os_error_text(errno)};
  temporary_.clear();
  return {};
}

base::Result<std::string> ReplacingFile::commit_beside_existing() {
  if (auto closed = close_written(); !closed) return base::Error{closed.error()};
  auto slash = target_.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  constexpr int kMaxTries = 10'000;
  for (int n = 0; n < kMaxTries; ++n) {
    std::string candidate = n == 0 ? target_ : folder + numbered_file_name(name, n);
    // Taken only when free at the moment of the move: a file that appears
    // meanwhile is never replaced.
    int moved = renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the flag: a hard link fails the same way on a taken name.
      moved = link(temporary_.c_str(), candidate.c_str());
      if (moved == 0) unlink(temporary_.c_str());
    }
    if (moved == 0) {
      temporary_.clear();
      return candidate;
    }
    if (errno != EEXIST) return base::Error{os_error_text(errno)};
  }
  return base::Error{os_error_text(EEXIST)};
}

}  // namespace host
