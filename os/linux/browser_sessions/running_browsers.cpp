#include "os/linux/browser_sessions/running_browsers.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>

#include "os/linux/browser_sessions/bounded_file.h"
#include "os/linux/browser_sessions/chromium_session.h"
#include "os/linux/x11_snapshot.h"

namespace os::browser_sessions {
namespace {

namespace fs = std::filesystem;

// Far above what the browsers write (a few hundred kilobytes at most).
constexpr off_t kMaxLocalStateBytes = 8 << 20;
constexpr off_t kMaxProfilesIniBytes = 1 << 20;

std::string first_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string whole_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The real user of a process, from its "Uid:" line; nullopt when unreadable.
std::optional<uid_t> owner_of(const fs::path& proc_dir) {
  std::ifstream in(proc_dir / "status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Uid:", 0) != 0) continue;
    char* end = nullptr;
    unsigned long uid = std::strtoul(line.c_str() + 4, &end, 10);
    if (end == line.c_str() + 4) return std::nullopt;
    return static_cast<uid_t>(uid);
  }
  return std::nullopt;
}

std::vector<std::string> arguments(const fs::path& proc_dir) {
  const std::string all = whole_file(proc_dir / "cmdline");
  std::vector<std::string> args;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  // Chromium's helper processes rewrite their command line into one text,
  // words separated by spaces.
  if (args.size() == 1 && args[0].find(' ') != std::string::npos) {
    std::string title = args[0];
    args.clear();
    for (size_t start = 0; start < title.size();) {
      size_t end = title.find(' ', start);
      if (end == std::string::npos) end = title.size();
      if (end > start) args.push_back(title.substr(start, end - start));
      start = end + 1;
    }
  }
  return args;
}

fs::path config_home() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "") / ".config";
}

fs::path firefox_home() {
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "") / ".mozilla/firefox";
}

// profiles.ini's profile with this name, or (no name) its default: the
// install's own, else the one flagged Default=1, else the only one.
std::optional<std::string> firefox_profile(const std::optional<std::string>& wanted_name) {
  const fs::path dir = firefox_home();
  g_autoptr(GKeyFile) ini = g_key_file_new();
  std::optional<std::string> install, flagged, only, named;
  int profiles = 0;
  std::string error;
  auto text = read_bounded_file(dir / "profiles.ini", kMaxProfilesIniBytes, &error);
  if (text && g_key_file_load_from_data(ini, text->data(), text->size(), G_KEY_FILE_NONE, nullptr)) {
    gsize count = 0;
    g_auto(GStrv) groups = g_key_file_get_groups(ini, &count);
    for (gsize i = 0; i < count; ++i) {
      std::string_view group = groups[i];
      auto value = [&](const char* key) -> std::optional<std::string> {
        g_autofree gchar* text = g_key_file_get_string(ini, groups[i], key, nullptr);
        if (!text) return std::nullopt;
        return std::string(text);
      };
      if (group.rfind("Install", 0) == 0) {
        if (auto path = value("Default"); path && !install) install = (dir / *path).string();
      } else if (group.rfind("Profile", 0) == 0) {
        auto path = value("Path");
        if (!path) continue;
        std::string full = value("IsRelative").value_or("1") == "0" ? *path : (dir / *path).string();
        ++profiles;
        only = full;
        if (value("Default").value_or("0") == "1") flagged = full;
        if (wanted_name && value("Name") == wanted_name) named = full;
      }
    }
  }
  if (wanted_name) return named;
  if (install) return install;
  if (flagged) return flagged;
  return profiles == 1 ? only : std::nullopt;
}

// The value of --name=value or of "name value" (Firefox writes -profile DIR).
std::optional<std::string> option(const std::vector<std::string>& args, std::string_view name) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
      return arg.substr(name.size() + 1);
    if (arg == name && i + 1 < args.size() && !args[i + 1].starts_with('-')) return args[i + 1];
  }
  return std::nullopt;
}

bool is_helper_process(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg.rfind("--type=", 0) == 0; });
}

// Of Local State, only what says which profiles are open is kept while it
// is parsed: the rest (large seeds and caches) is dropped as it is read.
bool keep_profile_records(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
  using Event = nlohmann::json::parse_event_t;
  if (event != Event::key) return true;
  if (depth == 1) return parsed == "profile";
  if (depth == 2) return parsed == "last_active_profiles" || parsed == "last_used";
  return true;
}

// The profiles "Local State" records as open in the running browser (the
// last used one when it names none).
std::vector<std::string> open_chromium_profiles(const fs::path& data) {
  std::string error;
  auto text = read_bounded_file(data / "Local State", kMaxLocalStateBytes, &error);
  if (!text) return {};
  auto state = nlohmann::json::parse(*text, keep_profile_records, /*allow_exceptions=*/false);
  std::vector<std::string> names;
  if (!state.is_object()) return names;
  auto profile = state.find("profile");
  if (profile == state.end() || !profile->is_object()) return names;
  if (auto active = profile->find("last_active_profiles"); active != profile->end() && active->is_array())
    for (const auto& name : *active)
      if (name.is_string()) names.push_back(name.get<std::string>());
  if (auto last = profile->find("last_used"); names.empty() && last != profile->end() && last->is_string())
    names.push_back(last->get<std::string>());
  return names;
}

// A profile name must stay a folder of the data folder.
bool is_folder_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// host:number.screen as host:number; "unix" is the local host, as none is.
std::string display_name(std::string display) {
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return display;
  if (const size_t dot = display.find('.', colon); dot != std::string::npos) display.erase(dot);
  if (display.compare(0, colon, "unix") == 0) display.erase(0, colon);
  return display;
}

std::string login_of(const fs::path& proc_dir) {
  std::string id = first_line(proc_dir / "sessionid");
  // The kernel's value for a process of no login.
  if (id == "4294967295") return {};
  return id;
}

bool names_a_display(const DesktopSession& session) {
  return !session.display.empty() || !session.wayland_display.empty();
}

// Whether the process runs in this desktop session (ProcessScope).
bool in_session(const ProcessScope& scope, const std::set<pid_t>& window_owners, long pid, const fs::path& proc_dir,
                const std::vector<std::string>& args) {
  if (window_owners.count(static_cast<pid_t>(pid))) return true;
  const DesktopSession& ours = scope.session;
  DesktopSession theirs;
  // Only the process's own user may read its environment, and Chromium
  // writes its process title over it.
  std::ifstream environment(proc_dir / "environ", std::ios::binary);
  for (std::string entry; environment && std::getline(environment, entry, '\0');) {
    if (entry.starts_with("DISPLAY="))
      theirs.display = display_name(entry.substr(8));
    else if (entry.starts_with("WAYLAND_DISPLAY="))
      theirs.wayland_display = entry.substr(16);
  }
  if (auto display = option(args, "--display")) theirs.display = display_name(*display);
  if (names_a_display(ours) && names_a_display(theirs))
    return (!ours.display.empty() && ours.display == theirs.display) ||
           (!ours.wayland_display.empty() && ours.wayland_display == theirs.wayland_display);
  const std::string login = login_of(proc_dir);
  return !ours.login.empty() && login == ours.login;
}

using WallTime = std::chrono::system_clock::time_point;

// When a process started, by the wall clock: its start after boot (field 22
// of its stat line, in clock ticks) and the boot time. nullopt when unknown.
std::optional<WallTime> started_at(const fs::path& proc_root, const fs::path& proc_dir) {
  const std::string stat = first_line(proc_dir / "stat");
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name_end + 1));
  std::string field;
  for (int at = 3; at <= 22; ++at)
    if (!(fields >> field)) return std::nullopt;
  std::optional<long long> boot;
  std::ifstream in(proc_root / "stat");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("btime ", 0) == 0) boot = std::atoll(line.c_str() + 6);
  const long ticks = sysconf(_SC_CLK_TCK);
  if (!boot || ticks <= 0) return std::nullopt;
  const long long after_boot_ms = std::atoll(field.c_str()) * 1000 / ticks;
  return WallTime(std::chrono::seconds(*boot)) + std::chrono::milliseconds(after_boot_ms);
}

// Local State is written some seconds after a change, so for a while after
// a start it still names the profiles of the browser's last run. A profile
// whose session was last written before this browser started has no window
// open in it.
bool written_since(const fs::path& profile, WallTime started) {
  auto file = chromium_session_file(profile.string());
  struct stat info {};
  if (!file || stat(file->c_str(), &info) != 0) return true;
  const auto written = WallTime(std::chrono::duration_cast<WallTime::duration>(
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
  return written >= started;
}

std::vector<std::string> profiles_of(const BrowserRow& browser, const Executable& exe,
                                     const std::vector<std::string>& args, std::optional<WallTime> started) {
  if (browser.format == SessionFormat::Firefox) {
    if (auto dir = option(args, "-profile")) return {*dir};
    if (auto dir = option(args, "--profile")) return {*dir};
    std::optional<std::string> name = option(args, "-P");
    if (!name) name = option(args, "--P");
    if (auto dir = firefox_profile(name)) return {*dir};
    return {};
  }
  auto data_option = option(args, "--user-data-dir");
  const fs::path data = data_option ? fs::path(*data_option) : config_home() / exe.default_data;
  // The command line names the profile the browser started with; windows
  // of other profiles opened later run in the same process, and only Local
  // State says which.
  std::vector<std::string> names;
  if (auto name = option(args, "--profile-directory")) names.push_back(*name);
  for (auto& name : open_chromium_profiles(data)) {
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (started && is_folder_name(name) && !written_since(data / name, *started)) continue;
    names.push_back(std::move(name));
  }
  if (names.empty()) names.push_back("Default");
  std::vector<std::string> dirs;
  for (const auto& name : names)
    if (is_folder_name(name)) dirs.push_back((data / name).string());
  return dirs;
}

}  // namespace

std::set<pid_t> x11_window_owners() {
  std::set<pid_t> owners;
  if (auto snapshot = x11::take_snapshot())
    for (const auto& window : snapshot->windows)
      if (window.pid > 0) owners.insert(window.pid);
  return owners;
}

DesktopSession DesktopSession::current() {
  DesktopSession session;
  if (const char* display = std::getenv("DISPLAY")) session.display = display_name(display);
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) session.wayland_display = wayland;
  session.login = login_of("/proc/self");
  return session;
}

std::vector<std::string> running_profiles(const BrowserRow& browser, const ProcessScope& scope) {
  std::vector<std::string> found;
  // In process order, so the oldest instance comes first.
  std::vector<long> pids;
  std::error_code ec;
  for (fs::directory_iterator it(scope.proc_root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      pids.push_back(std::stol(name));
  }
  std::sort(pids.begin(), pids.end());
  // Asked once, and only when a browser runs.
  std::optional<std::set<pid_t>> window_owners;
  for (long pid : pids) {
    const fs::path dir = fs::path(scope.proc_root) / std::to_string(pid);
    const std::string comm = first_line(dir / "comm");
    auto exe = std::find_if(browser.executables.begin(), browser.executables.end(),
                            [&](const Executable& candidate) { return candidate.comm == comm; });
    if (exe == browser.executables.end()) continue;
    // Another user's browser is not this user's meeting, and its files are
    // not ours to read.
    if (owner_of(dir) != scope.uid) continue;
    auto args = arguments(dir);
    if (args.empty() || is_helper_process(args)) continue;
    // A browser of another login or on another display is not in front of
    // this user's eyes: its meetings are that session's.
    if (!window_owners) window_owners = scope.window_owners ? scope.window_owners() : std::set<pid_t>{};
    if (!in_session(scope, *window_owners, pid, dir, args)) continue;
    for (auto& profile : profiles_of(browser, *exe, args, started_at(scope.proc_root, dir)))
      if (std::find(found.begin(), found.end(), profile) == found.end()) found.push_back(std::move(profile));
  }
  return found;
}

}  // namespace os::browser_sessions
