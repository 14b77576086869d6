// Writes a file beside its target and renames it into place only when the
// whole content is written and on disk: a failed write never destroys an
// existing file, and a reader never sees half a file.
#pragma once

#include <string>

#include "base/result.h"

namespace host {

// Writes all of data to fd, retrying interrupted writes.
base::Result<void> write_all(int fd, const char* data, std::size_t size);

class ReplacingFile {
 public:
  // Refuses a target that is a symbolic link or a folder, then opens a new
  // temporary file in the target's folder. Errors are the bare cause text.
  static base::Result<ReplacingFile> create(const std::string& target);

  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ~ReplacingFile();  // removes the temporary file unless committed

  int fd() const { return fd_; }
  base::Result<void> write(const char* data, std::size_t size) { return write_all(fd_, data, size); }
  // Flushes, closes and renames the temporary file over the target.
  base::Result<void> commit();
  // Flushes and closes, then moves the temporary file to the target's name,
  // or when something is there already to the first free "name (n).ext"
  // beside it, never replacing anything; answers the path it took.
  base::Result<std::string> commit_beside_existing();

 private:
  base::Result<void> close_written();

  ReplacingFile(std::string target, std::string temporary, int fd)
      : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace host
