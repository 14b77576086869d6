#include "os/linux/browser_sessions/running_browsers.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace os::browser_sessions {
namespace {

namespace fs = std::filesystem;

struct Executable {
  std::string_view comm;          // the process name the kernel reports
  std::string_view default_data;  // under the user's configuration folder; empty for Firefox
};

struct Browser {
  std::string_view bundle_id;
  SessionFormat format;
  std::vector<Executable> executables;
};

// The Linux builds of the browsers the meeting detector asks, under the
// identifiers of their macOS editions (Chromium counts as Chrome).
const std::vector<Browser>& browsers() {
  static const std::vector<Browser> table = {
      {"com.google.Chrome",
       SessionFormat::Chromium,
       {{"chrome", "google-chrome"}, {"chromium", "chromium"}, {"chromium-browse", "chromium"}}},
      {"com.microsoft.edgemac", SessionFormat::Chromium, {{"msedge", "microsoft-edge"}}},
      {"com.brave.Browser", SessionFormat::Chromium, {{"brave", "BraveSoftware/Brave-Browser"}}},
      {"org.mozilla.firefox", SessionFormat::Firefox, {{"firefox", ""}, {"firefox-esr", ""}, {"firefox-bin", ""}}},
  };
  return table;
}

std::string first_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::vector<std::string> arguments(const fs::path& proc_dir) {
  std::ifstream in(proc_dir / "cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// The profile profiles.ini marks as the default: the install's own, else
// the one flagged Default=1, else the only one.
std::optional<std::string> default_firefox_profile() {
  const fs::path dir = firefox_home();
  GKeyFile* ini = g_key_file_new();
  std::optional<std::string> found;
  if (g_key_file_load_from_file(ini, (dir / "profiles.ini").c_str(), G_KEY_FILE_NONE, nullptr)) {
    gsize count = 0;
    gchar** groups = g_key_file_get_groups(ini, &count);
    std::optional<std::string> flagged, only;
    int profiles = 0;
    for (gsize i = 0; i < count; ++i) {
      std::string_view group = groups[i];
      auto value = [&](const char* key) -> std::optional<std::string> {
        gchar* text = g_key_file_get_string(ini, groups[i], key, nullptr);
        if (!text) return std::nullopt;
        std::string copy(text);
        g_free(text);
        return copy;
      };
      if (group.rfind("Install", 0) == 0) {
        if (auto path = value("Default"); path && !found) found = (dir / *path).string();
      } else if (group.rfind("Profile", 0) == 0) {
        auto path = value("Path");
        if (!path) continue;
        std::string full = value("IsRelative").value_or("1") == "0" ? *path : (dir / *path).string();
        ++profiles;
        only = full;
        if (value("Default").value_or("0") == "1") flagged = full;
      }
    }
    g_strfreev(groups);
    if (!found) found = flagged ? flagged : (profiles == 1 ? only : std::nullopt);
  }
  g_key_file_free(ini);
  return found;
}

// The value of --name=value or of "name value" (Firefox writes -profile DIR).
std::optional<std::string> option(const std::vector<std::string>& args, std::string_view name) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
      return arg.substr(name.size() + 1);
    if (arg == name && i + 1 < args.size()) return args[i + 1];
  }
  return std::nullopt;
}

bool is_helper_process(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg.rfind("--type=", 0) == 0; });
}

std::optional<std::string> profile_of(const Browser& browser, const Executable& exe,
                                      const std::vector<std::string>& args) {
  if (browser.format == SessionFormat::Firefox) {
    if (auto dir = option(args, "-profile")) return *dir;
    if (auto dir = option(args, "--profile")) return *dir;
    return default_firefox_profile();
  }
  // The default profile of the instance's data folder.
  auto data = option(args, "--user-data-dir");
  fs::path folder = data ? fs::path(*data) : config_home() / exe.default_data;
  return (folder / "Default").string();
}

}  // namespace

std::optional<BrowserProfiles> running_profiles(const std::string& bundle_id, const std::string& proc_root) {
  auto browser = std::find_if(browsers().begin(), browsers().end(),
                              [&](const Browser& row) { return row.bundle_id == bundle_id; });
  if (browser == browsers().end()) return std::nullopt;
  BrowserProfiles found{browser->format, {}};
  // In process order, so the oldest instance comes first.
  std::vector<long> pids;
  std::error_code ec;
  for (fs::directory_iterator it(proc_root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      pids.push_back(std::stol(name));
  }
  std::sort(pids.begin(), pids.end());
  for (long pid : pids) {
    const fs::path dir = fs::path(proc_root) / std::to_string(pid);
    const std::string comm = first_line(dir / "comm");
    auto exe = std::find_if(browser->executables.begin(), browser->executables.end(),
                            [&](const Executable& candidate) { return candidate.comm == comm; });
    if (exe == browser->executables.end()) continue;
    auto args = arguments(dir);
    if (args.empty() || is_helper_process(args)) continue;
    auto profile = profile_of(*browser, *exe, args);
    if (profile &&
        std::find(found.profile_dirs.begin(), found.profile_dirs.end(), *profile) == found.profile_dirs.end())
      found.profile_dirs.push_back(*profile);
  }
  return found;
}

}  // namespace os::browser_sessions
