#include "os/sim/scripted_run.h"

#include <gtest/gtest.h>

#include "os/login_items.h"
#include "os/permission_probes.h"
#include "os/settings_panels.h"
#include "os/sim/permission_probes_sim.h"
#include "tests/support/scoped_env.h"

namespace {
using testing_support::ScopedEnv;

class ScriptedRun : public testing::Test {
 protected:
  void TearDown() override {
    os::use_permission_probes(nullptr);
    os::use_login_items(nullptr);
    os::use_settings_panels(nullptr);
  }
};

TEST_F(ScriptedRun, InstallsTheSectionsItIsGiven) {
  auto error = os::sim::install_script(nlohmann::json::parse(R"({
    "permissions": {"microphone": "denied", "screenContent": {"answer": false}, "accessibility": false},
    "loginItem": {"status": 2, "registerError": 11},
    "settings": {"error": "no settings here"}})"));
  ASSERT_EQ(error, std::nullopt) << *error;
  auto probes = os::permission_probes();
  EXPECT_EQ(probes->microphone_access(), os::MicrophoneAccess::Denied);
  std::optional<bool> content;
  probes->query_screen_content([&](bool available) { content = available; });
  EXPECT_EQ(content, false);
  EXPECT_FALSE(probes->accessibility_trusted(false));
  os::AutostartEntry app{"x", "X", "/x", {}};
  EXPECT_EQ(os::login_items()->status(app), os::LoginItemStatus::RequiresApproval);
  EXPECT_EQ(os::login_items()->register_app(app), 11);
  EXPECT_EQ(os::settings_panels()->open(os::SettingsArea::Microphone), "no settings here");
}

TEST_F(ScriptedRun, ReadsTheScriptFromTheEnvironment) {
  ScopedEnv env;
  env.set("TOLVEK_OS_SIM", std::nullopt);
  auto system = os::permission_probes();
  EXPECT_EQ(os::sim::install_from_environment(), std::nullopt);
  EXPECT_EQ(os::permission_probes(), system) << "no script, no stand-in";

  env.set("TOLVEK_OS_SIM", R"({"permissions": {"microphone": "notdetermined", "microphonePrompt": null}})");
  EXPECT_EQ(os::sim::install_from_environment(), std::nullopt);
  EXPECT_NE(dynamic_cast<os::sim::PermissionProbesSim*>(os::permission_probes().get()), nullptr);
  EXPECT_EQ(os::permission_probes()->microphone_access(), os::MicrophoneAccess::NotDetermined);

  env.set("TOLVEK_OS_SIM", "{not json");
  EXPECT_EQ(os::sim::install_from_environment(), "TOLVEK_OS_SIM is not valid JSON");
}

TEST_F(ScriptedRun, RefusesAMistakenScriptAndInstallsNothing) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {R"([])", "the script must be an object"},
      {R"({"permisions": {}})", "unknown key \"permisions\" in the script"},
      {R"({"loginItem": {"status": 1}, "permissions": {"microphone": "maybe"}})",
       "permissions.microphone must be \"granted\", \"denied\", \"notdetermined\" or \"restricted\""},
      {R"({"permissions": {"screenContent": {"answer": true, "delay": 5}}})",
       "unknown key \"delay\" in permissions.screenContent"},
      {R"({"loginItem": {"status": 4}})", "loginItem.status must be an integer from 0 to 3"},
      {R"({"settings": {"error": 3}})", "settings.error must be a text"},
  };
  auto system_items = os::login_items();
  for (const auto& c : cases) {
    EXPECT_EQ(os::sim::install_script(nlohmann::json::parse(c.script)), c.error) << c.script;
    EXPECT_EQ(os::login_items(), system_items) << c.script;
  }
}

}  // namespace
