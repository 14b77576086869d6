#include "host/manifest/permissions.h"

#include <utility>
#include <vector>

#include "framework/scope/url_scope.h"
#include "host/lib/app_paths.h"
#include "host/manifest/app_config.h"
#include "host/manifest/build_settings.h"
#include "os/xdg_dirs.h"

namespace host {
namespace {

enum Scope { kOpenPathScope = 1, kRevealScope = 2, kFetchScope = 3 };

// The plugin commands the pages may call, by plugin.
const std::vector<std::pair<const char*, std::vector<const char*>>>& allowed_commands() {
  static const std::vector<std::pair<const char*, std::vector<const char*>>> commands = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version", "framework_version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"available_monitors",
        "center",
        "close",
        "create",
        "current_monitor",
        "cursor_position",
        "get_all_windows",
        "hide",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "maximize",
        "minimize",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "scale_factor",
        "set_always_on_top",
        "set_focus",
        "set_fullscreen",
        "set_position",
        "set_size",
        "show",
        "start_dragging",
        "theme",
        "title",
        "unmaximize"}},
      {"autostart", {"disable", "enable", "is_enabled"}},
      {"clipboard", {"read_text", "write_text"}},
      {"deep-link", {"get_current"}},
      {"dialog", {"ask", "confirm", "message", "open", "save"}},
      {"fs",
       {"copy_file", "create", "exists", "ftruncate", "mkdir", "open", "read", "read_dir", "read_file",
        "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "remove", "rename", "stat", "truncate",
        "write", "write_file", "write_text_file"}},
      {"http", {"fetch", "fetch_cancel", "fetch_read_body", "fetch_send"}},
      {"opener", {"open_path", "open_url", "reveal_item_in_dir"}},
      {"process", {"restart"}},  // ending the process is not granted
      {"shell", {"open"}},
      {"sql", {"batch", "close", "execute", "load", "select"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
  };
  return commands;
}

// Grants that carry a scope: (command, scope, whether a grant without scope
// exists as well).
struct ScopedGrant {
  const char* command;
  int scope;
  bool also_unscoped;
};
constexpr ScopedGrant kScopedGrants[] = {
    {"plugin:opener|open_path", kOpenPathScope, false},
    {"plugin:opener|reveal_item_in_dir", kRevealScope, true},
    {"plugin:http|fetch", kFetchScope, true},
};

// The recording device's volume, by the mount points drive detection looks in.
// The volume's name is the device's: detection takes it in any letter case, so
// these entries do too.
std::vector<std::string> device_volume() {
  std::vector<std::string> entries;
  for (const char* root : {"/Volumes/TOLVEK", "/media/TOLVEK", "/media/*/TOLVEK", "/run/media/TOLVEK",
                           "/run/media/*/TOLVEK", "/mnt/TOLVEK"}) {
    entries.emplace_back(root);
    entries.push_back(std::string(root) + "/**/*");
  }
  return entries;
}

// Drive roots D: to Z:, kept as written; they never match a path here.
std::vector<std::string> drive_roots() {
  std::vector<std::string> entries;
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    entries.push_back(std::string(1, letter) + ":/");
    entries.push_back(std::string(1, letter) + ":/**/*");
  }
  return entries;
}

// Path entries with the variables replaced by folders; an entry whose folder
// is unknown is left out.
class PathEntries {
 public:
  explicit PathEntries(const ScopeFolders& folders) : folders_(folders) {}
  PathEntries& add(const std::string& pattern) {
    static const std::pair<const char*, std::optional<std::string> ScopeFolders::*> kVariables[] = {
        {"$TEMP", &ScopeFolders::temp},
        {"$APPDATA", &ScopeFolders::app_data},
        {"$DOWNLOAD", &ScopeFolders::download},
        {"$DESKTOP", &ScopeFolders::desktop},
    };
    std::string path = pattern;
    for (const auto& [name, folder] : kVariables) {
      if (path.rfind(name, 0) != 0) continue;
      if (!(folders_.*folder)) return *this;
      path = *(folders_.*folder) + path.substr(std::string(name).size());
    }
    entries_.push_back(base::Json{{"path", path}});
    return *this;
  }
  PathEntries& add(const std::vector<std::string>& patterns) {
    for (const auto& pattern : patterns) add(pattern);
    return *this;
  }
  // Entries whose letters match in any case.
  PathEntries& add_any_case(const std::vector<std::string>& patterns) {
    for (const auto& pattern : patterns) {
      std::size_t before = entries_.size();
      add(pattern);
      if (entries_.size() > before) entries_.back()["ignoreCase"] = true;
    }
    return *this;
  }
  base::Json json() const { return entries_; }

 private:
  const ScopeFolders& folders_;
  base::Json entries_ = base::Json::array();
};

base::Json url_entries(const std::vector<std::string>& patterns) {
  base::Json entries = base::Json::array();
  for (const auto& pattern : patterns) entries.push_back(base::Json{{"url", pattern}});
  return entries;
}

std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::vector<std::string> fetch_patterns(bool release_build) {
  const std::string storage = TOLVEK_STORAGE_DOMAIN;
  const std::string bucket = TOLVEK_STORAGE_BUCKET;
  auto service = fw::parse_url(TOLVEK_SERVICE_URL);
  std::vector<std::string> patterns = {
      "https://" + (service ? service->host : std::string("localhost")) + "/*",
      "https://*." + std::string(TOLVEK_SERVICE_DOMAIN) + "/*",
  };
  if (release_build) {
    // Only the service's own bucket, virtual-hosted or in the path form, in any
    // region: any other bucket, like a tunnel's host, is anyone's to own.
    patterns.push_back("https://" + bucket + ".s3." + storage + "/*");
    patterns.push_back("https://" + bucket + ".s3.*." + storage + "/*");
    patterns.push_back("https://s3.*." + storage + "/" + bucket + "/*");
    return patterns;
  }
  patterns.push_back("https://*.s3.*." + storage + "/*");  // object storage, virtual-hosted: any bucket, any region
  patterns.push_back("https://s3.*." + storage + "/*");    // object storage, path form: any region
  // The stand-in services of debug and test builds live on this machine.
  patterns.push_back("http://localhost:8000/*");
  patterns.push_back("http://localhost:*");
  for (const auto& tunnel : split_list(TOLVEK_TUNNEL_DOMAINS)) patterns.push_back("https://*." + tunnel + "/*");
  return patterns;
}

}  // namespace

ScopeFolders scope_folders() {
  ScopeFolders folders;
  folders.temp = os::temp_dir();
  if (auto data = app_data_dir()) folders.app_data = *data;
  folders.download = os::download_dir();
  folders.desktop = os::desktop_dir();
  return folders;
}

fw::Acl build_acl(const ScopeFolders& folders, bool release_build) {
  fw::Acl acl;
  fw::Capability capability;
  capability.windows = {"main", "notification", "overlay"};
  capability.local = true;
  if (!release_build) {
    if (auto dev = fw::parse_origin(TOLVEK_DEV_URL)) capability.remote.push_back(*dev);
  }
  for (const auto& [plugin, commands] : allowed_commands()) {
    for (const char* command : commands) {
      std::string name = std::string("plugin:") + plugin + "|" + command;
      bool scoped = false;
      for (const auto& grant : kScopedGrants) {
        if (name != grant.command) continue;
        scoped = true;
        if (grant.also_unscoped) capability.grants.push_back({name, std::nullopt});
        capability.grants.push_back({name, grant.scope});
      }
      if (!scoped) capability.grants.push_back({name, std::nullopt});
    }
  }
  acl.capabilities.push_back(std::move(capability));

  acl.command_scopes[kOpenPathScope] = PathEntries(folders)
                                           .add("$TEMP/*")
                                           .add_any_case(device_volume())
                                           .add(drive_roots())
                                           .add("$DOWNLOAD/*")
                                           .add("$DOWNLOAD/**/*")
                                           .json();
  acl.command_scopes[kRevealScope] =
      PathEntries(folders)
          .add({"$DOWNLOAD/*", "$DOWNLOAD/**/*", "$DESKTOP/*", "$DESKTOP/**/*", "$APPDATA/*", "$APPDATA/**/*"})
          .json();
  acl.command_scopes[kFetchScope] = url_entries(fetch_patterns(release_build));
  acl.global_scopes["fs"] = PathEntries(folders)
                                .add({"$TEMP", "$TEMP/*", "$APPDATA", "$APPDATA/**"})
                                .add_any_case(device_volume())
                                .add(drive_roots())
                                .json();
  std::vector<std::string> openable = {"mailto:*", "tel:*", "http://*", "https://*"};
  // The stand-in's pages (its provider sign-in page among them) live on a local port.
  if (!release_build) openable.push_back("http://localhost:*");
  acl.global_scopes["opener"] = url_entries(openable);
  return acl;
}

fw::Acl build_acl() { return build_acl(scope_folders(), TOLVEK_RELEASE_BUILD); }

}  // namespace host
