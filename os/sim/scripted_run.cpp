#include "os/sim/scripted_run.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "os/sim/login_items_sim.h"
#include "os/sim/permission_probes_sim.h"
#include "os/sim/settings_panels_sim.h"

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
    only_keys(script, "the script", {"permissions", "loginItem", "settings"});
    // Everything is read before anything is installed: a bad script changes nothing.
    std::shared_ptr<PermissionProbesSim> probes;
    std::shared_ptr<LoginItemsSim> items;
    std::shared_ptr<SettingsPanelsSim> panels;
    if (script.contains("permissions")) probes = permissions_from(script.at("permissions"));
    if (script.contains("loginItem")) items = login_item_from(script.at("loginItem"));
    if (script.contains("settings")) panels = settings_from(script.at("settings"));
    if (probes) use_permission_probes(probes);
    if (items) use_login_items(items);
    if (panels) use_settings_panels(panels);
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
