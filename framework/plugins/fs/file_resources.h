// The open files a page holds as resources: a file handle for reads and writes at its
// position, and a reader of a text file's lines.
#pragma once

#include <unistd.h>

#include <ext/stdio_filebuf.h>
#include <istream>
#include <mutex>
#include <optional>
#include <string>

#include "framework/app/resources.h"

namespace fw {

class FileHandle final : public Resource {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() override { close(); }
  void close() override {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  template <typename Fn>
  auto with_fd(Fn fn) {
    std::lock_guard lock(mutex_);
    return fn(fd_);
  }

 private:
  std::mutex mutex_;  // guards fd_
  int fd_;
};

class LineReader final : public Resource {
 public:
  // Takes over fd, an open regular file.
  explicit LineReader(int fd) : buffer_(fd, std::ios::in | std::ios::binary), stream_(&buffer_) {}
  void close() override {
    std::lock_guard lock(mutex_);
    buffer_.close();
  }
  // The next line without its end ("\n" or "\r\n"), or empty at the end.
  std::optional<std::string> next() {
    std::lock_guard lock(mutex_);
    std::string line;
    if (!buffer_.is_open() || !std::getline(stream_, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

 private:
  std::mutex mutex_;  // guards buffer_ and stream_
  __gnu_cxx::stdio_filebuf<char> buffer_;
  std::istream stream_;
};

}  // namespace fw
