#include "host/files/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/files/os_error.h"
#include "os/xdg_dirs.h"

namespace host {
namespace {

std::optional<std::string> passwd_home() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
  if (!found->pw_dir || !*found->pw_dir) return std::nullopt;
  return std::string(found->pw_dir);
}

// The XDG folder when HOME is set (the XDG rules need it), else the
// conventional name below the home folder from the user database.
std::optional<std::string> user_folder(std::optional<std::string> xdg, const char* name) {
  if (os::home_dir()) return xdg;
  auto home = user_home();
  if (!home) return std::nullopt;
  return *home + "/" + name;
}

// mkdir -p with 0777 before the umask; an existing folder is fine.
int make_folders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : EEXIST;
}

base::Result<std::string> prepare_folder(const std::optional<std::string>& folder, const std::string& what) {
  if (!folder) return base::Error{"Unable to locate the " + what + " directory."};
  if (int error = make_folders(*folder))
    return base::Error{"Failed to prepare " + what + " folder: " + os_error_text(error)};
  return *folder;
}

}  // namespace

std::optional<std::string> user_home() {
  if (auto home = os::home_dir()) return home;
  return passwd_home();
}

std::optional<std::string> user_desktop_dir() { return user_folder(os::desktop_dir(), "Desktop"); }
std::optional<std::string> user_documents_dir() { return user_folder(os::documents_dir(), "Documents"); }
std::optional<std::string> user_download_dir() { return user_folder(os::download_dir(), "Downloads"); }

base::Result<std::string> prepare_desktop_folder() { return prepare_folder(user_desktop_dir(), "desktop"); }
base::Result<std::string> prepare_download_folder() { return prepare_folder(user_download_dir(), "downloads"); }

}  // namespace host
