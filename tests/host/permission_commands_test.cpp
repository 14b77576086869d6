#include "host/permissions/permission_commands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>

#include "host/lib/setup.h"
#include "host/manifest/app_config.h"
#include "host/permissions/login_item.h"
#include "host/permissions/permission_model.h"
#include "os/sim/login_items_sim.h"
#include "os/sim/permission_probes_sim.h"
#include "os/sim/settings_panels_sim.h"
#include "tests/host/host_app.h"
#include "tests/host/reply_text.h"

namespace {
using namespace std::chrono_literals;
using os::LoginItemStatus;
using os::MicrophoneAccess;

constexpr const char* kGranted = R"({"status":"granted","can_request":false,"requires_settings":false})";
constexpr const char* kAskable = R"({"status":"notdetermined","can_request":true,"requires_settings":false})";
constexpr const char* kDenied = R"({"status":"denied","can_request":false,"requires_settings":true})";
constexpr const char* kRestricted = R"({"status":"restricted","can_request":false,"requires_settings":true})";
constexpr const char* kUnanswered = R"({"status":"notdetermined","can_request":false,"requires_settings":true})";

struct Sims {
  std::shared_ptr<os::sim::PermissionProbesSim> probes = std::make_shared<os::sim::PermissionProbesSim>();
  std::shared_ptr<os::sim::LoginItemsSim> login = std::make_shared<os::sim::LoginItemsSim>();
  std::shared_ptr<os::sim::SettingsPanelsSim> settings = std::make_shared<os::sim::SettingsPanelsSim>();
};

class PermissionCommands : public testing::Test {
 protected:
  void SetUp() override {
    os::use_permission_probes(sims.probes);
    os::use_login_items(sims.login);
    os::use_settings_panels(sims.settings);
  }
  void TearDown() override {
    os::use_permission_probes(nullptr);
    os::use_login_items(nullptr);
    os::use_settings_panels(nullptr);
  }
  std::string call(const std::string& command, const base::Json& args = base::Json::object()) {
    return testing_support::reply_text(t.call(command, args));
  }
  std::string check(const char* permission) { return call("check_permission_status", {{"permission", permission}}); }

  Sims sims;
  testing_support::HostApp t;
};

struct StatusCase {
  const char* permission;
  std::function<void(Sims&)> script;
  const char* reply;
};

TEST_F(PermissionCommands, ReportsEachStatusWithItsFlags) {
  const StatusCase cases[] = {
      {"microphone", [](Sims& s) { s.probes->set_microphone(MicrophoneAccess::Authorized); }, kGranted},
      {"microphone", [](Sims& s) { s.probes->set_microphone(MicrophoneAccess::NotDetermined); }, kAskable},
      {"microphone", [](Sims& s) { s.probes->set_microphone(MicrophoneAccess::Denied); }, kDenied},
      {"microphone", [](Sims& s) { s.probes->set_microphone(MicrophoneAccess::Restricted); }, kRestricted},
      {"screenrecording",
       [](Sims& s) {
         s.probes->set_screen_content({true, 0ms});
       },
       kGranted},
      {"screenrecording",
       [](Sims& s) {
         s.probes->set_screen_content({false, 50ms});
       },
       kDenied},
      {"accessibility", [](Sims& s) { s.probes->set_accessibility(true); }, kGranted},
      {"accessibility", [](Sims& s) { s.probes->set_accessibility(false); }, kDenied},
      {"autostart", [](Sims& s) { s.login->set_status(LoginItemStatus::Enabled); }, kGranted},
      {"autostart", [](Sims& s) { s.login->set_status(LoginItemStatus::NotRegistered); }, kAskable},
      {"autostart", [](Sims& s) { s.login->set_status(LoginItemStatus::RequiresApproval); }, kAskable},
      {"autostart", [](Sims& s) { s.login->set_status(LoginItemStatus::NotFound); }, kAskable},
  };
  for (const auto& c : cases) {
    c.script(sims);
    EXPECT_EQ(check(c.permission), c.reply) << c.permission;
  }
  EXPECT_EQ(sims.probes->microphone_prompts(), 0);
  EXPECT_EQ(sims.probes->accessibility_prompts(), 0) << "a check never prompts";
}

TEST_F(PermissionCommands, AScreenQueryWithoutAnswerInFiveSecondsIsNotDeterminedAndNeedsSettings) {
  sims.probes->set_screen_content({std::nullopt, {}});
  EXPECT_EQ(testing_support::reply_text(t.backend->send(
                "main", t.backend->message("check_permission_status", {{"permission", "screenrecording"}}), 10s)),
            kUnanswered);
}

TEST(PermissionModel, ProbeCodesOutsideTheKnownOnesAreNotDetermined) {
  const std::pair<int32_t, host::PermissionStatus> cases[] = {
      {0, host::PermissionStatus::NotDetermined}, {1, host::PermissionStatus::Denied},
      {2, host::PermissionStatus::Granted},       {3, host::PermissionStatus::Restricted},
      {4, host::PermissionStatus::NotDetermined}, {-1, host::PermissionStatus::NotDetermined},
  };
  for (auto [code, status] : cases) EXPECT_EQ(host::status_from_probe_code(code), status) << code;
  // The screen and accessibility cannot be asked for from here, whatever their status.
  EXPECT_EQ(base::dump_json(host::to_json(
                host::check_result(host::PermissionType::ScreenRecording, host::PermissionStatus::Restricted))),
            kRestricted);
}

TEST_F(PermissionCommands, CheckAllAnswersTheFourKeysInOrder) {
  sims.probes->set_microphone(MicrophoneAccess::Denied);
  sims.probes->set_accessibility(false);
  sims.login->set_status(LoginItemStatus::Enabled);
  EXPECT_EQ(call("check_all_permissions"), std::string(R"({"microphone":)") + kDenied + R"(,"screenrecording":)" +
                                               kGranted + R"(,"accessibility":)" + kDenied + R"(,"autostart":)" +
                                               kGranted + "}");
}

TEST_F(PermissionCommands, ThePermissionArgumentTakesExactlyTheFourTexts) {
  const std::pair<base::Json, std::string> cases[] = {
      {{{"permission", "Microphone"}},
       "error: invalid args `permission` for command `check_permission_status`: unknown variant `Microphone`, "
       "expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`"},
      {{{"permission", "camera"}},
       "error: invalid args `permission` for command `check_permission_status`: unknown variant `camera`, "
       "expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`"},
      {{{"permission", 1}},
       "error: invalid args `permission` for command `check_permission_status`: invalid type: integer `1`, "
       "expected a string"},
      {base::Json::object(), "error: command check_permission_status missing required key permission"},
  };
  for (const auto& [args, reply] : cases) EXPECT_EQ(call("check_permission_status", args), reply);
  EXPECT_EQ(call("open_system_settings", {{"permission", "AUTOSTART"}}),
            "error: invalid args `permission` for command `open_system_settings`: unknown variant `AUTOSTART`, "
            "expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`");
  EXPECT_TRUE(sims.settings->opened().empty()) << "nothing was asked";
}

TEST_F(PermissionCommands, RequestingTheMicrophonePromptsOnlyWhenUndecided) {
  sims.probes->set_microphone(MicrophoneAccess::NotDetermined);
  sims.probes->set_microphone_prompt({true, 100ms});
  EXPECT_EQ(call("request_permission", {{"permission", "microphone"}}), "null");
  EXPECT_EQ(check("microphone"), kGranted);

  sims.probes->set_microphone(MicrophoneAccess::Denied);
  EXPECT_EQ(call("request_permission", {{"permission", "microphone"}}), "null");
  EXPECT_EQ(check("microphone"), kDenied);
  EXPECT_EQ(sims.probes->microphone_prompts(), 1);
}

TEST_F(PermissionCommands, RequestingTheScreenAndAccessibilityAnswersNullWhateverTheSystemSays) {
  sims.probes->set_screen_capture_request(false);
  sims.probes->set_accessibility(false);
  EXPECT_EQ(call("request_permission", {{"permission", "screenrecording"}}), "null");
  EXPECT_EQ(call("request_permission", {{"permission", "accessibility"}}), "null");
  EXPECT_EQ(sims.probes->accessibility_prompts(), 1);
}

TEST_F(PermissionCommands, RequestingAutostartRegistersTheLoginItemOnce) {
  EXPECT_EQ(call("request_permission", {{"permission", "autostart"}}), "null");
  EXPECT_EQ(call("request_permission", {{"permission", "autostart"}}), "null");
  EXPECT_EQ(sims.login->register_calls(), 1) << "an enabled item is not registered again";
  auto registered = sims.login->last_registered();
  ASSERT_TRUE(registered);
  EXPECT_EQ(registered->id, host::kIdentifier);
  EXPECT_EQ(registered->name, "Tolvek");
  EXPECT_EQ(registered->program.front(), '/');
  EXPECT_TRUE(registered->args.empty());

  sims.login->set_status(LoginItemStatus::NotRegistered);
  sims.login->fail_register(11);
  EXPECT_EQ(call("request_permission", {{"permission", "autostart"}}),
            "error: Failed to enable auto-start: LaunchDeniedByUser");
}

struct AutostartCase {
  LoginItemStatus status;
  std::optional<int32_t> register_error, unregister_error;
  bool enabled;
  const char* reply;
  int register_calls, unregister_calls;
};

TEST_F(PermissionCommands, SetAutostartEnabled) {
  const AutostartCase cases[] = {
      {LoginItemStatus::Enabled, 11, {}, true, "null", 0, 0},
      {LoginItemStatus::NotRegistered, {}, {}, true, "null", 1, 0},
      {LoginItemStatus::RequiresApproval, {}, {}, true, "null", 1, 0},
      {LoginItemStatus::NotRegistered, 11, {}, true, "error: Failed to enable auto-start: LaunchDeniedByUser", 1, 0},
      {LoginItemStatus::NotRegistered, 3, {}, true, "error: Failed to enable auto-start: InvalidSignature", 1, 0},
      {LoginItemStatus::NotRegistered, {}, {}, false, "null", 0, 1},
      {LoginItemStatus::Enabled, {}, 42, false, "error: Failed to disable auto-start: Unknown(42)", 0, 1},
      {LoginItemStatus::Enabled, {}, 6, false, "error: Failed to disable auto-start: JobNotFound", 0, 1},
  };
  for (const auto& c : cases) {
    sims.login = std::make_shared<os::sim::LoginItemsSim>();
    os::use_login_items(sims.login);
    sims.login->set_status(c.status);
    sims.login->fail_register(c.register_error);
    sims.login->fail_unregister(c.unregister_error);
    EXPECT_EQ(call("set_autostart_enabled", {{"enabled", c.enabled}}), c.reply);
    EXPECT_EQ(sims.login->register_calls(), c.register_calls) << c.reply;
    EXPECT_EQ(sims.login->unregister_calls(), c.unregister_calls) << c.reply;
  }
  EXPECT_EQ(call("set_autostart_enabled", {{"enabled", "yes"}}),
            "error: invalid args `enabled` for command `set_autostart_enabled`: invalid type: string \"yes\", "
            "expected a boolean");
}

TEST_F(PermissionCommands, AnItemAwaitingApprovalCanStillBeRequested) {
  sims.login->set_status_after_register(LoginItemStatus::RequiresApproval);
  EXPECT_EQ(call("set_autostart_enabled", {{"enabled", true}}), "null");
  EXPECT_EQ(check("autostart"), kAskable);
}

TEST(LoginItemErrors, EachCodeReadsAsItsKind) {
  const std::pair<int32_t, const char*> cases[] = {
      {2, "InternalFailure"},      {3, "InvalidSignature"},
      {4, "AuthorizationFailure"}, {5, "ToolNotValid"},
      {6, "JobNotFound"},          {7, "ServiceUnavailable"},
      {8, "JobPlistNotFound"},     {9, "JobMustBeEnabled"},
      {10, "InvalidPlist"},        {11, "LaunchDeniedByUser"},
      {12, "AlreadyRegistered"},   {42, "Unknown(42)"},
      {1, "Unknown(1)"},           {13, "Unknown(13)"},
      {-5, "Unknown(-5)"},         {INT32_MIN, "Unknown(-2147483648)"},
  };
  for (auto [code, text] : cases) EXPECT_EQ(host::login_item_error_text(code), text);
}

TEST_F(PermissionCommands, OpensTheSettingsOfEachPermission) {
  for (const char* permission : {"microphone", "screenrecording", "accessibility", "autostart"})
    EXPECT_EQ(call("open_system_settings", {{"permission", permission}}), "null");
  EXPECT_EQ(sims.settings->opened(),
            (std::vector<os::SettingsArea>{os::SettingsArea::Microphone, os::SettingsArea::ScreenRecording,
                                           os::SettingsArea::Accessibility, os::SettingsArea::LoginItems}));
  sims.settings->fail_with("no settings program of this desktop was found (looked for pavucontrol)");
  EXPECT_EQ(call("open_system_settings", {{"permission", "microphone"}}),
            "error: Failed to open settings: no settings program of this desktop was found (looked for pavucontrol)");
}

TEST_F(PermissionCommands, WaitingQueriesDoNotHoldUpOtherAsynchronousCommands) {
  // More slow queries than the worker pool has threads: were they run
  // there, no other asynchronous command could answer until one ended.
  sims.probes->set_microphone(MicrophoneAccess::NotDetermined);
  sims.probes->set_microphone_prompt({true, 3s});
  const int queries = static_cast<int>(std::max(2u, std::thread::hardware_concurrency())) + 1;
  auto answered = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < queries; ++i) {
    t.app->handle_message("main", t.backend->page_uri("main"), fw::MockBackend::kToken,
                          t.backend->message("request_permission", {{"permission", "microphone"}}),
                          [answered](base::Result<base::Json>) { ++*answered; });
  }
  EXPECT_EQ(call("get_debug_info").rfind(R"({"is_development":false,)", 0), 0u);
  EXPECT_EQ(answered->load(), 0) << "the debug info came first";
  while (answered->load() < queries) t.backend->drain(10ms);
}

TEST_F(PermissionCommands, TheSetupHookReadsTheLoginItem) {
  const std::pair<LoginItemStatus, bool> cases[] = {
      {LoginItemStatus::Enabled, true},
      {LoginItemStatus::RequiresApproval, false},
      {LoginItemStatus::NotRegistered, false},
  };
  for (auto [status, enabled] : cases) {
    sims.login->set_status(status);
    EXPECT_EQ(host::login_item_enabled(), enabled);
  }
  EXPECT_TRUE(host::setup_app(*t.app));
}

}  // namespace
