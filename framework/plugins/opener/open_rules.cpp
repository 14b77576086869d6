#include "framework/plugins/opener/open_rules.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace fw {
namespace {

using Sniff = bool (*)(std::string_view head);

bool starts(std::string_view head, std::string_view magic) { return head.starts_with(magic); }
bool riff(std::string_view head, std::string_view form) { return starts(head, "RIFF") && head.substr(8, 4) == form; }

unsigned little16(std::string_view h, std::size_t at) {
  return at + 2 <= h.size() ? static_cast<unsigned char>(h[at]) | static_cast<unsigned char>(h[at + 1]) << 8 : 0;
}

// A Java archive is a zip that the system names by its first entry (a
// "META-INF/" folder, or the 0xCAFE mark in its extra field), whatever the
// file is called, and hands to a Java runtime.
bool java_archive(std::string_view h) {
  constexpr std::size_t kNameAt = 30;
  if (h.size() < kNameAt) return false;  // too short to name a first entry
  const std::size_t name_size = little16(h, 26);
  const std::size_t extra_size = little16(h, 28);
  if (h.substr(kNameAt, name_size).starts_with("META-INF/")) return true;
  std::string_view extra = h.substr(std::min(h.size(), kNameAt + name_size), extra_size);
  for (std::size_t at = 0; at + 4 <= extra.size(); at += 4 + little16(extra, at + 2))
    if (little16(extra, at) == 0xcafe) return true;
  return false;
}

bool pdf(std::string_view h) { return starts(h, "%PDF-"); }
bool zip(std::string_view h) {
  if (starts(h, std::string_view("PK\x05\x06", 4))) return true;  // an empty archive
  return starts(h, std::string_view("PK\x03\x04", 4)) && !java_archive(h);
}
bool wav(std::string_view h) { return riff(h, "WAVE"); }
bool mp4(std::string_view h) { return h.substr(4, 4) == "ftyp"; }
bool mp3(std::string_view h) {
  return starts(h, "ID3") || (h.size() >= 2 && static_cast<unsigned char>(h[0]) == 0xff &&
                              (static_cast<unsigned char>(h[1]) & 0xe0) == 0xe0);
}
bool aac(std::string_view h) {
  return h.size() >= 2 && static_cast<unsigned char>(h[0]) == 0xff && (static_cast<unsigned char>(h[1]) & 0xf6) == 0xf0;
}
bool ogg(std::string_view h) { return starts(h, "OggS"); }
bool flac(std::string_view h) { return starts(h, "fLaC"); }
bool webm(std::string_view h) { return starts(h, "\x1a\x45\xdf\xa3"); }
bool png(std::string_view h) { return starts(h, "\x89PNG\r\n\x1a\n"); }
bool jpeg(std::string_view h) { return starts(h, "\xff\xd8\xff"); }
bool gif(std::string_view h) { return starts(h, "GIF87a") || starts(h, "GIF89a"); }
bool webp(std::string_view h) { return riff(h, "WEBP"); }
// Text a viewer shows as text: no binary bytes, no interpreter line, no
// launcher's group header for a handler that looks inside.
bool text(std::string_view h) {
  return h.find('\0') == std::string_view::npos && !starts(h, "#!") &&
         h.find("[Desktop Entry]") == std::string_view::npos;
}

struct FileType {
  const char* extension;
  Sniff sniff;
};

constexpr std::array kTypes{
    FileType{"pdf", pdf},   FileType{"docx", zip},  FileType{"zip", zip},  FileType{"txt", text},
    FileType{"md", text},   FileType{"csv", text},  FileType{"srt", text}, FileType{"vtt", text},
    FileType{"wav", wav},   FileType{"m4a", mp4},   FileType{"mp4", mp4},  FileType{"mp3", mp3},
    FileType{"aac", aac},   FileType{"ogg", ogg},   FileType{"opus", ogg}, FileType{"flac", flac},
    FileType{"webm", webm}, FileType{"png", png},   FileType{"jpg", jpeg}, FileType{"jpeg", jpeg},
    FileType{"gif", gif},   FileType{"webp", webp},
};

const FileType* type_of(std::string_view path) {
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return nullptr;
  std::string_view extension = name.substr(dot + 1);
  for (const auto& type : kTypes) {
    if (g_ascii_strncasecmp(extension.data(), type.extension, extension.size()) == 0 &&
        std::string_view(type.extension).size() == extension.size())
      return &type;
  }
  return nullptr;
}

// What the system says a file is, as the desktop's handlers will be chosen:
// GIO's guess from the name and the bytes, and from the bytes alone (what a
// handler that looks inside sees). Both must be one of these, compared
// exactly: to GIO, HTML, SVG, scripts and launchers are all kinds of text.
constexpr std::array<std::string_view, 30> kOpenableContentTypes{
    "application/pdf",
    "application/zip",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    "text/plain",
    "text/markdown",
    "text/csv",
    "application/x-subrip",
    "text/vtt",
    "audio/x-wav",
    "audio/wav",
    "audio/vnd.wave",
    "audio/mp4",
    "audio/x-m4a",
    "video/mp4",
    "audio/mpeg",
    "audio/aac",
    "audio/x-aac",
    "audio/ogg",
    "audio/x-vorbis+ogg",
    "audio/x-opus+ogg",
    "audio/x-flac+ogg",
    "application/ogg",
    "audio/flac",
    "audio/x-flac",
    "video/webm",
    "audio/webm",
    "image/png",
    "image/jpeg",
    "image/gif",
    "image/webp",
};

bool openable_content(const std::string& name, std::string_view head) {
  for (const char* given_name : {name.c_str(), static_cast<const char*>(nullptr)}) {
    gboolean uncertain = FALSE;
    g_autofree gchar* type =
        g_content_type_guess(given_name, reinterpret_cast<const guchar*>(head.data()), head.size(), &uncertain);
    if (!type || std::find(kOpenableContentTypes.begin(), kOpenableContentTypes.end(), std::string_view(type)) ==
                     kOpenableContentTypes.end())
      return false;
  }
  return true;
}

std::string first_bytes(int fd) {
  std::string head(4096, '\0');
  ssize_t n = pread(fd, head.data(), head.size(), 0);
  head.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return head;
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

namespace {

// The verdict on a file open as fd, judged by what the handler will see: the
// name a link leads to, and the bytes of judged_fd (the file itself, or the
// copy of it that will be opened).
bool may_open_open_file(const std::string& path, int fd, const struct stat& info, int judged_fd) {
  if (S_ISDIR(info.st_mode)) return true;
  char resolved[4096];
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = readlink(link.c_str(), resolved, sizeof resolved - 1);
  const FileType* named = type_of(path);
  const FileType* target = n > 0 ? type_of(std::string_view(resolved, static_cast<std::size_t>(n))) : nullptr;
  std::string head = first_bytes(judged_fd);
  return S_ISREG(info.st_mode) && (info.st_mode & 0111) == 0 && named && target == named && named->sniff(head) &&
         openable_content(std::string(resolved, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), head);
}

bool copy_bytes(int from, int to) {
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    ssize_t n = pread(from, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    for (ssize_t written = 0; written < n;) {
      ssize_t w = write(to, buffer + written, static_cast<std::size_t>(n - written));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return false;
      written += w;
    }
    at += n;
  }
}

std::string base_name(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool may_open_file(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool allowed = fstat(fd, &info) == 0 && may_open_open_file(path, fd, info, fd);
  close(fd);
  return allowed;
}

base::Result<std::string> openable_copy(const std::string& path, const std::string& copies_folder) {
  const base::Error refused{kNotAnOpenableType};
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return refused;
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || !S_ISREG(info.st_mode) || (info.st_mode & 0111)) {
    const bool folder = S_ISDIR(info.st_mode);
    close(fd);
    if (folder) return path;
    return refused;
  }
  // The copy's folder is the user's alone; the copy keeps the file's name, so
  // that the handler and its window show what the user asked to open.
  g_mkdir_with_parents(copies_folder.c_str(), 0700);
  chmod(copies_folder.c_str(), 0700);
  std::string folder = copies_folder + "/XXXXXX";
  if (!mkdtemp(folder.data())) {
    int code = errno;
    close(fd);
    return base::Error{"failed to copy " + path + " to open it: " + g_strerror(code)};
  }
  const std::string copy = folder + "/" + base_name(path);
  int out = open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool copied = out >= 0 && copy_bytes(fd, out);
  int code = errno;
  bool allowed = copied && fchmod(out, 0400) == 0 && may_open_open_file(path, fd, info, out);
  if (out >= 0) close(out);
  close(fd);
  if (allowed) return copy;
  unlink(copy.c_str());
  rmdir(folder.c_str());
  if (!copied) return base::Error{"failed to copy " + path + " to open it: " + g_strerror(code)};
  return refused;
}

void remove_old_copies(const std::string& copies_folder, std::chrono::seconds max_age) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(copies_folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    auto made = fs::last_write_time(it->path(), ignored);
    if (!ignored && now - made > max_age) fs::remove_all(it->path(), ignored);
  }
}

}  // namespace fw
