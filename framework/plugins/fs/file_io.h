// The plugin's file work on descriptors: opening only regular files, writing all of a
// buffer, keeping execute bits off what a page writes, and the errors as the page sees them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/json.h"
#include "base/result.h"

namespace fw::file_io {

// "No such file or directory (os error 2)".
std::string os_error(int code);
std::string os_error(const std::error_code& code);

// "failed to {what} {path}: {os error}".
base::Error failed(const std::string& what, const std::string& path, int code);

// Opens path for reading only when it is a regular file. A FIFO or a device
// would hold the worker that reads it until someone writes, and a link as the
// last step could lead anywhere; so the open neither waits nor follows a link,
// and looks at what it opened before anything is read. A refusal says
// "failed to {what} {path}: ...".
base::Result<int> open_regular_file(const std::string& path, const char* what = "read");

// The same for writing: a FIFO's write end would wait for a reader.
base::Result<int> open_regular_for_writing(const std::string& path, int flags, mode_t mode);

// The whole of a regular file, refused ("file too large") past max_bytes,
// as it is told before reading or found while reading.
base::Result<void> read_whole(const std::string& path, std::string& out, std::uint64_t max_bytes);

base::Result<void> write_all(int fd, std::string_view bytes);

// Files a page writes are data, never programs: with execute bits, "write
// a file, then open it" would start whatever the page wrote.
mode_t without_execute(std::uint32_t mode);
void drop_execute_bits(int fd);

// A folder a page asks for gets its permission bits through the umask, never
// the set-id or sticky bits.
mode_t folder_mode(std::optional<std::uint32_t> requested);

// What stat answers, as the page's file-info object.
base::Json file_info(const struct stat& info, bool symlink);

}  // namespace fw::file_io
