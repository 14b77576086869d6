#include "framework/plugins/opener/open_rules.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <string_view>

namespace fw {
namespace {

bool ends_with_desktop(std::string_view name) {
  constexpr std::string_view kSuffix = ".desktop";
  return name.size() >= kSuffix.size() &&
         g_ascii_strncasecmp(name.data() + name.size() - kSuffix.size(), kSuffix.data(), kSuffix.size()) == 0;
}

bool starts_like_a_program(int fd) {
  char head[4] = {};
  ssize_t n = pread(fd, head, sizeof head, 0);
  std::string_view bytes(head, n > 0 ? static_cast<std::size_t>(n) : 0);
  return bytes.starts_with(
             "\x7f"
             "ELF") ||
         bytes.starts_with("#!");
}

}  // namespace

bool may_open_url(const ParsedUrl& url) {
  if (url.scheme != "mailto" || !url.query) return true;
  std::string_view query = *url.query;
  while (!query.empty()) {
    auto end = query.find('&');
    std::string_view pair = query.substr(0, end);
    std::string name(pair.substr(0, pair.find('=')));
    g_autofree gchar* decoded = g_uri_unescape_string(name.c_str(), nullptr);
    // A name that does not decode is not one a mail program would act on, but refuse it anyway.
    if (!decoded) return false;
    g_autofree gchar* folded = g_ascii_strdown(g_strstrip(decoded), -1);
    std::string_view key(folded);
    if (key == "attach" || key == "attachment") return false;
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
  }
  return true;
}

bool may_open_file(const std::string& path) {
  if (ends_with_desktop(path)) return false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    struct stat info {};
    // Unreadable but present: judge by its mode alone.
    return stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || (info.st_mode & 0111) == 0;
  }
  struct stat info {};
  bool allowed = fstat(fd, &info) == 0;
  if (allowed && !S_ISDIR(info.st_mode)) {
    char resolved[PATH_MAX];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), resolved, sizeof resolved - 1);
    bool launcher = n > 0 && ends_with_desktop(std::string_view(resolved, static_cast<std::size_t>(n)));
    allowed = S_ISREG(info.st_mode) && (info.st_mode & 0111) == 0 && !launcher && !starts_like_a_program(fd);
  }
  close(fd);
  return allowed;
}

}  // namespace fw
