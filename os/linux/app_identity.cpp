#include "os/linux/app_identity.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>

#include "os/linux/browser_sessions/browser_table.h"

namespace os::x11 {
namespace {

struct KnownApp {
  const char* key;  // lower-case WM_CLASS part or executable name
  const char* bundle_id;
  const char* name;  // the owner name the meeting tiers look windows up by
};

constexpr const char* kOwnBundleId = "com.stavrel.tolvek-desktop-app";

// Linux builds and packagings (native, Flatpak, community clients) of the
// meeting apps, under the identifiers of their macOS editions. Browsers come
// from the browser table.
constexpr KnownApp kKnownApps[] = {
    {"zoom", "us.zoom.xos", "zoom.us"},
    {"us.zoom.zoom", "us.zoom.xos", "zoom.us"},
    {"teams-for-linux", "com.microsoft.teams", "Microsoft Teams"},
    {"com.github.ismaelmartinez.teams_for_linux", "com.microsoft.teams", "Microsoft Teams"},
    {"microsoft teams - preview", "com.microsoft.teams", "Microsoft Teams"},
    {"slack", "com.tinyspeck.slackmacgap", "Slack"},
    {"com.slack.slack", "com.tinyspeck.slackmacgap", "Slack"},
    {"webex", "com.cisco.webexmeetingsapp", "Webex"},
    {"ciscocollabhost", "com.cisco.webexmeetingsapp", "Webex"},
    {"whatsapp-for-linux", "net.whatsapp.WhatsApp", "WhatsApp"},
    {"com.github.eneshecan.whatsappforlinux", "net.whatsapp.WhatsApp", "WhatsApp"},
    {"zapzap", "net.whatsapp.WhatsApp", "WhatsApp"},
    {"whatsdesk", "net.whatsapp.WhatsApp", "WhatsApp"},
    {"tolvek", kOwnBundleId, "Tolvek"},
};

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return out;
}

std::optional<AppIdentity> lookup(std::string_view key) {
  if (key.empty()) return std::nullopt;
  std::string wanted = lower(key);
  for (const auto& app : kKnownApps)
    if (wanted == app.key) return AppIdentity{std::string(app.bundle_id), app.name};
  if (const auto* browser = browser_sessions::browser_by_window_key(wanted))
    return AppIdentity{std::string(browser->id), std::string(browser->name)};
  return std::nullopt;
}

std::string executable_name(pid_t pid) {
  if (pid <= 0) return {};
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

}  // namespace

AppIdentity identify(const ClientWindow& window) {
  if (window.pid > 0 && window.pid == getpid()) return {kOwnBundleId, "Tolvek"};
  auto known = lookup(window.wm_class);
  if (!known) known = lookup(window.instance);
  std::string exe;
  if (!known) {
    exe = executable_name(window.pid);
    known = lookup(exe);
  }
  if (known) return *known;
  if (!window.wm_class.empty()) return {std::nullopt, window.wm_class};
  if (!window.instance.empty()) return {std::nullopt, window.instance};
  return {std::nullopt, exe};
}

Grouped group_by_app(const Snapshot& snapshot) {
  Grouped grouped;
  grouped.app_of.resize(snapshot.windows.size());
  // Applications are listed in the order their first window was mapped.
  std::unordered_map<uint32_t, size_t> mapped_at;
  for (size_t i = 0; i < snapshot.mapping_order.size(); ++i) mapped_at.emplace(snapshot.mapping_order[i], i);
  std::vector<size_t> order(snapshot.windows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto rank = [&](size_t i) {
    auto found = mapped_at.find(snapshot.windows[i].id);
    return found == mapped_at.end() ? mapped_at.size() : found->second;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });

  std::map<std::pair<int, uint32_t>, size_t> app_index;
  for (size_t i : order) {
    const ClientWindow& window = snapshot.windows[i];
    auto key = window.pid > 0 ? std::make_pair(0, static_cast<uint32_t>(window.pid)) : std::make_pair(1, window.client);
    auto [it, inserted] = app_index.emplace(key, grouped.apps.size());
    if (inserted) {
      AppIdentity identity = identify(window);
      RunningApp app;
      app.bundle_id = std::move(identity.bundle_id);
      app.name = std::move(identity.name);
      app.pid = window.pid;
      app.hidden = true;
      grouped.apps.push_back(std::move(app));
    }
    RunningApp& app = grouped.apps[it->second];
    app.hidden = app.hidden && !window.shown;
    app.active = app.active || (snapshot.active && *snapshot.active == window.id);
    grouped.app_of[i] = it->second;
  }
  return grouped;
}

}  // namespace os::x11
