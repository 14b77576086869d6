#include "host/drive/drive_locations.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "host/commands/command_entry.h"

extern char** environ;

namespace host {
namespace {
constexpr std::string_view kVolumeName = "tolvek";

bool is_folder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::optional<std::string> login_name() {
  if (const char* user = std::getenv("USER"); user && *user) return std::string(user);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
    return std::nullopt;
  return std::string(found->pw_name);
}

std::optional<std::string> read_file(const char* path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// /proc/self/mounts writes space, tab, newline and backslash as octal escapes.
std::string unescape_mount_field(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The entries of folder named like the device's volume, in any letter case
// (systems and users name it "TOLVEK", "Tolvek", ...), sorted.
std::vector<std::string> volume_names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.size() != kVolumeName.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(name[i])) == kVolumeName[i];
    if (same) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool mount_table_lists(const std::string& table, const std::string& mount_point) {
  // `mount` prints "<device> on <mount point> (...)" or "... type ...".
  if (table.find(" on " + mount_point + " ") != std::string::npos) return true;
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, point;
    if (fields >> device >> point && unescape_mount_field(point) == mount_point) return true;
  }
  return false;
}

std::optional<std::string> run_mount_tool(const std::string& program) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    return std::nullopt;
  }
  std::string output;
  bool read_failed = false;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      read_failed = true;
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (read_failed) return std::nullopt;
  return output;  // the exit status says nothing about the listing
}

DriveProbe system_drive_probe() {
  DriveProbe probe;
  probe.user = login_name();
  probe.mount_table = []() -> std::optional<std::string> {
    if (auto table = read_file("/proc/self/mounts")) return table;
    return run_mount_tool();
  };
  return probe;
}

std::vector<std::string> get_tolvek_drive_locations(const DriveProbe& probe) {
  // Where systems mount removable volumes, in this order; the same places
  // the file scope opens to the interface.
  std::vector<std::string> parents{"/Volumes"};
  const auto& user = probe.user;
  if (user && !user->empty() && user->find('/') == std::string::npos && *user != "." && *user != "..") {
    parents.push_back("/media/" + *user);
    parents.push_back("/run/media/" + *user);
  }
  for (const char* shared : {"/media", "/run/media", "/mnt"}) parents.emplace_back(shared);

  std::vector<std::string> found;
  std::optional<std::optional<std::string>> table;  // read once, when first needed
  for (const auto& parent : parents) {
    for (const auto& name : volume_names_in(probe.volume_root + parent)) {
      std::string path = probe.volume_root + parent + "/" + name;
      if (!is_folder(path) || !exists(path + "/RECORD")) continue;
      if (!table) table = probe.mount_table ? probe.mount_table() : std::nullopt;
      if (*table && mount_table_lists(**table, path)) found.push_back(path);
    }
  }
  return found;
}

void register_drive_commands(fw::CommandTable& table) {
  table.add("get_tolvek_drive_locations", fw::CommandKind::Immediate,
            command([]() -> base::Result<base::Json> { return base::Json(get_tolvek_drive_locations()); }));
}

}  // namespace host
