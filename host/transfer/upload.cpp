#include "host/transfer/upload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "framework/plugins/http/url_admission.h"
#include "host/drive/drive_locations.h"
#include "host/files/os_error.h"
#include "host/lib/app_paths.h"
#include "host/transfer/body_text.h"
#include "host/transfer/http_status.h"

namespace host {
namespace {

constexpr std::size_t kChunk = 4096;

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> real_path(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

// The path of the file actually opened, with every link resolved.
std::optional<std::string> opened_path(int fd, const std::string& given) {
  char link[PATH_MAX + 1];
  std::string proc = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = readlink(proc.c_str(), link, PATH_MAX);
  if (n > 0 && link[0] == '/') return std::string(link, static_cast<std::size_t>(n));
  return real_path(given);
}

bool is_inside(const std::string& path, const std::vector<std::string>& folders) {
  for (const auto& folder : folders) {
    auto root = real_path(folder);
    if (!root) continue;
    if (*root == "/" ||
        (path.size() > root->size() && path.compare(0, root->size(), *root) == 0 && path[root->size()] == '/'))
      return true;
  }
  return false;
}

bool has_control_character(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

UploadOptions default_upload_options() {
  UploadOptions options;
  options.allowed_folders = [] {
    std::vector<std::string> folders = get_tolvek_drive_locations();
    if (auto data = app_data_dir()) folders.insert(folders.begin(), *data);
    return folders;
  };
  return options;
}

base::Result<void> upload_file_to_url(const UploadArgs& args, const UploadOptions& options) {
  const std::string& path = args.file_path;
  // The folder rule comes before the file is opened: opening a FIFO or a
  // device the rule would refuse could block a pool thread for good. A file
  // outside the rule gets the text of a missing one, so the answer does not
  // tell which paths exist.
  const base::Error unavailable{"Failed to open file '" + path + "': not found or not allowed"};
  std::vector<std::string> allowed = options.allowed_folders ? options.allowed_folders() : std::vector<std::string>{};
  auto resolved = real_path(path);
  if (!resolved || !is_inside(*resolved, allowed)) return unavailable;
  OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (file.fd() < 0) return unavailable;
  struct stat info {};
  if (fstat(file.fd(), &info) != 0)
    return base::Error{"Failed to read file metadata '" + path + "': " + os_error_text(errno)};
  if (!S_ISREG(info.st_mode))
    return base::Error{"Failed to open file '" + path + "': " + os_error_text(S_ISDIR(info.st_mode) ? EISDIR : EINVAL)};
  // A folder on the way may have been swapped for a link since it was checked.
  auto real = opened_path(file.fd(), path);
  if (!real || !is_inside(*real, allowed)) return unavailable;
  if (info.st_size == 0) return base::Error{"File is empty: " + path};
  if (has_control_character(args.content_type)) return base::Error{"Upload request failed: invalid content type"};
  if (!is_http_url(args.url)) return base::Error{"Upload request failed: only http and https addresses are allowed"};
  auto url = fw::admit_url(options.url_scope, args.url);
  if (!url) return base::Error{"Upload request failed: " + without_secrets(url.error(), args.url)};

  // Only the size read above is sent: a file that grows meanwhile is cut at
  // that size, one that shrinks fails rather than sending a short body.
  auto size = static_cast<std::uint64_t>(info.st_size);
  std::uint64_t sent = 0;
  std::string read_error;
  std::atomic<bool> stop{false};
  bool redirected = false;

  fw::net::HttpRequest request;
  request.method = "PUT";
  request.url = *url;
  request.headers = {{"Content-Type", args.content_type}};
  request.body_size = size;
  request.body_source = [&](char* buffer, std::size_t capacity) -> std::size_t {
    std::size_t want = std::min<std::uint64_t>({capacity, kChunk, size - sent});
    if (want == 0) return 0;
    for (;;) {
      ssize_t n = read(file.fd(), buffer, want);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (n < 0 && errno == EINTR) continue;
      read_error = n == 0 ? "the file became shorter while it was being sent" : os_error_text(errno);
      stop = true;
      return 0;
    }
  };
  request.cancel = &stop;
  // A redirect cannot resend a body streamed from the file, and following it
  // as a GET would report an upload that never happened as done.
  request.allow_redirect = [&](const std::string&) {
    redirected = true;
    return false;
  };
  apply_limits(request, options.limits);

  fw::net::HttpResponseHead head;
  std::string body;
  auto result = fw::net::perform(
      request,
      [&](const char* data, std::size_t length) {
        if (head.status < 200 || head.status > 299) body.append(data, length);
        return true;
      },
      [&](const fw::net::HttpResponseHead& received) { head = received; });
  if (!read_error.empty()) return base::Error{"Upload request failed: could not read the file: " + read_error};
  if (redirected) return base::Error{"Upload request failed: the storage service redirected the upload"};
  if (!result) return base::Error{"Upload request failed: " + without_secrets(result.error(), args.url)};
  long status = result->status;
  if (status >= 200 && status <= 299) return {};
  std::string text = decode_body_text(body, result->header("content-type"));
  return base::Error{
      without_secrets("S3 upload failed with status " + http_status_text(status) + ": " + text, args.url)};
}

}  // namespace host
