#include "os/sim/scripted_run.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "os/sim/login_items_sim.h"
#include "os/sim/permission_probes_sim.h"
#include "os/sim/settings_panels_sim.h"
#include "os/sim/sim_desktop.h"

namespace os::sim {
namespace {
using Json = nlohmann::json;

struct ScriptError {
  std::string message;
};

void expect_object(const Json& value, const std::string& where) {
  if (!value.is_object()) throw ScriptError{where + " must be an object"};
}

void only_keys(const Json& section, const std::string& where, std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : section.items()) {
    bool known = false;
    for (const char* allowed : keys) known = known || key == allowed;
    if (!known) throw ScriptError{"unknown key \"" + key + "\" in " + where};
  }
}

bool read_bool(const Json& value, const std::string& where) {
  if (!value.is_boolean()) throw ScriptError{where + " must be true or false"};
  return value.get<bool>();
}

std::int32_t read_int(const Json& value, const std::string& where, std::int64_t low, std::int64_t high) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high)
    throw ScriptError{where + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high)};
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

LaterAnswer read_answer(const Json& value, const std::string& where) {
  if (value.is_null()) return {std::nullopt, {}};
  if (value.is_boolean()) return {value.get<bool>(), {}};
  expect_object(value, where);
  only_keys(value, where, {"answer", "delayMs"});
  LaterAnswer answer;
  if (value.contains("answer") && !value.at("answer").is_null())
    answer.value = read_bool(value.at("answer"), where + ".answer");
  if (!value.contains("answer")) answer.value = true;
  if (value.contains("delayMs"))
    answer.delay = std::chrono::milliseconds(read_int(value.at("delayMs"), where + ".delayMs", 0, 3'600'000));
  return answer;
}

MicrophoneAccess read_microphone(const Json& value) {
  if (value == "granted") return MicrophoneAccess::Authorized;
  if (value == "denied") return MicrophoneAccess::Denied;
  if (value == "notdetermined") return MicrophoneAccess::NotDetermined;
  if (value == "restricted") return MicrophoneAccess::Restricted;
  throw ScriptError{"permissions.microphone must be \"granted\", \"denied\", \"notdetermined\" or \"restricted\""};
}

std::shared_ptr<PermissionProbesSim> permissions_from(const Json& section) {
  expect_object(section, "permissions");
  only_keys(section, "permissions",
            {"microphone", "microphonePrompt", "screenContent", "screenCaptureRequest", "accessibility"});
  auto probes = std::make_shared<PermissionProbesSim>();
  if (section.contains("microphone")) probes->set_microphone(read_microphone(section.at("microphone")));
  if (section.contains("microphonePrompt"))
    probes->set_microphone_prompt(read_answer(section.at("microphonePrompt"), "permissions.microphonePrompt"));
  if (section.contains("screenContent"))
    probes->set_screen_content(read_answer(section.at("screenContent"), "permissions.screenContent"));
  if (section.contains("screenCaptureRequest"))
    probes->set_screen_capture_request(
        read_bool(section.at("screenCaptureRequest"), "permissions.screenCaptureRequest"));
  if (section.contains("accessibility"))
    probes->set_accessibility(read_bool(section.at("accessibility"), "permissions.accessibility"));
  return probes;
}

std::shared_ptr<LoginItemsSim> login_item_from(const Json& section) {
  expect_object(section, "loginItem");
  only_keys(section, "loginItem", {"status", "statusAfterRegister", "registerError", "unregisterError"});
  auto items = std::make_shared<LoginItemsSim>();
  if (section.contains("status"))
    items->set_status(static_cast<LoginItemStatus>(read_int(section.at("status"), "loginItem.status", 0, 3)));
  if (section.contains("statusAfterRegister"))
    items->set_status_after_register(static_cast<LoginItemStatus>(
        read_int(section.at("statusAfterRegister"), "loginItem.statusAfterRegister", 0, 3)));
  if (section.contains("registerError"))
    items->fail_register(read_int(section.at("registerError"), "loginItem.registerError", INT32_MIN, INT32_MAX));
  if (section.contains("unregisterError"))
    items->fail_unregister(read_int(section.at("unregisterError"), "loginItem.unregisterError", INT32_MIN, INT32_MAX));
  return items;
}

std::string read_text(const Json& value, const std::string& where) {
  if (!value.is_string()) throw ScriptError{where + " must be a text"};
  return value.get<std::string>();
}

// Applications in launch order, each with its window titles front to back; the
// shown windows on screen put the active application's first.
std::shared_ptr<SimDesktop> desktop_from(const Json& section) {
  expect_object(section, "desktop");
  only_keys(section, "desktop", {"apps", "tabs"});
  auto desktop = std::make_shared<SimDesktop>();
  std::vector<ScreenWindow> front, back;
  if (section.contains("apps")) {
    const Json& apps = section.at("apps");
    if (!apps.is_array()) throw ScriptError{"desktop.apps must be a list"};
    for (std::size_t i = 0; i < apps.size(); ++i) {
      const std::string where = "desktop.apps[" + std::to_string(i) + "]";
      const Json& app = apps[i];
      expect_object(app, where);
      only_keys(app, where, {"bundleId", "name", "active", "hidden", "windows"});
      std::optional<std::string> bundle_id;
      if (app.contains("bundleId") && !app.at("bundleId").is_null())
        bundle_id = read_text(app.at("bundleId"), where + ".bundleId");
      if (!app.contains("name")) throw ScriptError{where + ".name is missing"};
      std::string name = read_text(app.at("name"), where + ".name");
      bool active = app.contains("active") && read_bool(app.at("active"), where + ".active");
      bool hidden = app.contains("hidden") && read_bool(app.at("hidden"), where + ".hidden");
      pid_t pid = desktop->add_app(bundle_id, name, active, hidden);
      std::vector<std::string> titles;
      if (app.contains("windows")) {
        if (!app.at("windows").is_array()) throw ScriptError{where + ".windows must be a list"};
        for (const auto& title : app.at("windows")) titles.push_back(read_text(title, where + ".windows[]"));
      }
      for (const auto& title : titles)
        if (!hidden) (active ? front : back).push_back({name, title, pid});
      desktop->titles[pid] = titles;
    }
  }
  front.insert(front.end(), back.begin(), back.end());
  desktop->windows = front;
  if (section.contains("tabs")) {
    expect_object(section.at("tabs"), "desktop.tabs");
    for (const auto& [bundle_id, tabs] : section.at("tabs").items()) {
      const std::string where = "desktop.tabs." + bundle_id;
      if (!tabs.is_array()) throw ScriptError{where + " must be a list of [url, title]"};
      std::vector<std::pair<std::string, std::string>> list;
      for (const auto& tab : tabs) {
        if (!tab.is_array() || tab.size() != 2) throw ScriptError{where + " must be a list of [url, title]"};
        list.emplace_back(read_text(tab[0], where + " url"), read_text(tab[1], where + " title"));
      }
      desktop->set_tabs(bundle_id, list);
    }
  }
  return desktop;
}

std::shared_ptr<SettingsPanelsSim> settings_from(const Json& section) {
  expect_object(section, "settings");
  only_keys(section, "settings", {"error"});
  auto panels = std::make_shared<SettingsPanelsSim>();
  if (section.contains("error")) {
    if (!section.at("error").is_string()) throw ScriptError{"settings.error must be a text"};
    panels->fail_with(section.at("error").get<std::string>());
  }
  return panels;
}
}  // namespace

std::optional<std::string> install_script(const Json& script) {
  try {
    expect_object(script, "the script");
    only_keys(script, "the script", {"permissions", "loginItem", "settings", "desktop"});
    // Everything is read before anything is installed: a bad script changes nothing.
    std::shared_ptr<PermissionProbesSim> probes;
    std::shared_ptr<LoginItemsSim> items;
    std::shared_ptr<SettingsPanelsSim> panels;
    std::shared_ptr<SimDesktop> desktop;
    if (script.contains("permissions")) probes = permissions_from(script.at("permissions"));
    if (script.contains("loginItem")) items = login_item_from(script.at("loginItem"));
    if (script.contains("settings")) panels = settings_from(script.at("settings"));
    if (script.contains("desktop")) desktop = desktop_from(script.at("desktop"));
    if (probes) use_permission_probes(probes);
    if (items) use_login_items(items);
    if (panels) use_settings_panels(panels);
    if (desktop) {
      // One scripted desktop answers for the applications, their windows and the browsers' tabs.
      use_running_apps(desktop);
      use_window_list(desktop);
      use_browser_tabs(desktop);
    }
    return std::nullopt;
  } catch (const ScriptError& error) {
    return error.message;
  }
}

std::optional<std::string> install_from_environment() {
  const char* text = std::getenv("TOLVEK_OS_SIM");
  if (!text || !*text) return std::nullopt;
  auto script = Json::parse(text, nullptr, false);
  if (script.is_discarded()) return std::string("TOLVEK_OS_SIM is not valid JSON");
  if (auto error = install_script(script)) return "TOLVEK_OS_SIM: " + *error;
  return std::nullopt;
}

}  // namespace os::sim
