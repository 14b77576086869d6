#include "host/files/output_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "host/files/file_names.h"
#include "host/files/os_error.h"
#include "host/files/user_folders.h"

namespace host {
namespace {

std::optional<std::string> real_path(const std::string& path, int* error = nullptr) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) {
    if (error) *error = errno;
    return std::nullopt;
  }
  std::string result(resolved);
  std::free(resolved);
  return result;
}

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool is_symbolic_link(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Trailing separators and "." components name the same file; drop them so
// the last component is the name that will be written.
std::string without_trailing_dots(std::string path) {
  for (;;) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.size() >= 2 && path.compare(path.size() - 2, 2, "/.") == 0)
      path.resize(path.size() - 1);
    else
      return path;
  }
}

bool contains(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  return path == root ||
         (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// A name starting with a dot below the root: dotfiles and folders such as
// ~/.bashrc or ~/.config hold settings and start-up scripts, never exports.
bool has_hidden_part(const std::string& root, const std::string& path) {
  std::size_t start = root == "/" ? 1 : root.size() + 1;
  while (start < path.size()) {
    if (path[start] == '.') return true;
    auto slash = path.find('/', start);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return false;
}

base::Result<std::string> resolve(const std::string& path) {
  if (is_symbolic_link(path)) return base::Error{"Invalid path: " + path + " is a symbolic link."};
  if (exists(path)) {
    int error = 0;
    auto resolved = real_path(path, &error);
    if (!resolved) return base::Error{"Invalid path: " + os_error_text(error)};
    return *resolved;
  }
  std::string trimmed = without_trailing_dots(path);
  if (trimmed == "/") return base::Error{"Invalid path: no parent directory."};
  auto slash = trimmed.rfind('/');
  if (slash == std::string::npos) return base::Error{"Parent directory does not exist."};
  std::string parent = trimmed.substr(0, slash);
  while (!parent.empty() && parent.back() == '/') parent.pop_back();
  if (parent.empty()) parent = "/";
  std::string name = trimmed.substr(slash + 1);
  if (!exists(parent)) return base::Error{"Parent directory does not exist."};
  int error = 0;
  auto resolved_parent = real_path(parent, &error);
  if (!resolved_parent) return base::Error{"Invalid path: " + os_error_text(error)};
  if (name.empty() || name == "..") return base::Error{"Invalid path: no file name."};
  // A save dialog proposes the name the app made from a title of any length.
  return (*resolved_parent == "/" ? "" : *resolved_parent) + "/" + shorten_file_name(name);
}

}  // namespace

base::Result<std::string> resolve_and_validate_output_path(const std::string& path) {
  if (path.empty()) return base::Error{"Output path cannot be empty."};
  auto target = resolve(path);
  if (!target) return target;

  auto home = user_home();
  if (!home) return base::Error{"Unable to resolve any allowed output directory."};
  std::vector<std::optional<std::string>> roots{user_desktop_dir(), user_documents_dir(), home};
  for (const auto& root : roots) {
    if (!root) continue;
    auto resolved_root = real_path(*root);
    if (!resolved_root || !contains(*resolved_root, *target)) continue;
    if (has_hidden_part(*resolved_root, *target)) return base::Error{"Output path cannot be a hidden file or folder."};
    return target;
  }
  return base::Error{"Output path must be inside Desktop, Documents, or your home directory."};
}

}  // namespace host
