#include "host/lib/menus.h"

#include <gtest/gtest.h>

#include "host/lib/setup.h"
#include "host/lib/shell_state.h"
#include "host_app.h"

namespace {

using fw::MenuItem;
using fw::MenuItemKind;

std::string describe(const MenuItem& item) {
  switch (item.kind) {
    case MenuItemKind::Separator:
      return "-";
    case MenuItemKind::Standard:
      return "standard " + item.text + (item.accelerator.empty() ? "" : " " + item.accelerator);
    case MenuItemKind::Check:
      return "check " + item.id + " " + item.text + (item.checked ? " [x]" : " [ ]");
    default:
      return item.id + " " + item.text + (item.accelerator.empty() ? "" : " " + item.accelerator) +
             (item.enabled ? "" : " (disabled)");
  }
}

std::vector<std::string> rows(const std::vector<MenuItem>& menu) {
  std::vector<std::string> out;
  for (const auto& item : menu) {
    if (item.kind != MenuItemKind::Submenu) {
      out.push_back(describe(item));
      continue;
    }
    for (const auto& child : item.items) out.push_back(item.text + ": " + describe(child));
  }
  return out;
}

base::Result<void> set_up(test::HostApp& t) {
  auto done = host::setup_app(*t.app);
  t.windows->run_posted();  // the title-bar module's queued setup
  if (auto menus = t.app->state().get<host::MenuState>())
    EXPECT_TRUE(t.eventually([&] { return menus->login_item_marks == 1; })) << "the login item was read";
  return done;
}

TEST(AppMenu, HasItsFourMenusWithTheirItemsIdsTextsAndShortcuts) {
  test::HostApp t;
  ASSERT_TRUE(set_up(t));
  EXPECT_EQ(rows(t.main().menu), (std::vector<std::string>{
                                     "Tolvek: standard About Tolvek",
                                     "Tolvek: check_for_updates Check for Updates...",
                                     "Tolvek: -",
                                     "Tolvek: standard Hide",
                                     "Tolvek: -",
                                     "Tolvek: close_to_tray Hide to Tray",
                                     "Tolvek: -",
                                     "Tolvek: standard Quit Ctrl+Q",
                                     "Edit: standard Undo Ctrl+Z",
                                     "Edit: standard Redo Ctrl+Shift+Z",
                                     "Edit: -",
                                     "Edit: standard Cut Ctrl+X",
                                     "Edit: standard Copy Ctrl+C",
                                     "Edit: standard Paste Ctrl+V",
                                     "Edit: standard Select All Ctrl+A",
                                     "Actions: view_tasks Tasks CmdOrCtrl+T",
                                     "Actions: new_conversation New Conversation CmdOrCtrl+N",
                                     "Account: logout Log Out...",
                                 }));
}

TEST(AppMenu, ShortcutsReachTheInterfaceAsEvents) {
  test::HostApp t;
  ASSERT_TRUE(set_up(t));
  EXPECT_TRUE(t.backend->press("main", "Ctrl+T"));
  EXPECT_TRUE(t.backend->press("main", "Ctrl+N"));
  EXPECT_EQ(t.events(), (std::vector<std::string>{"fullscreen-changed", "menu-view-tasks", "menu-new-conversation"}));
}

TEST(TrayMenu, HasItsEightRowsInOrderAndTheLoginItemsMark) {
  struct Case {
    os::LoginItemStatus status;
    bool checked;
  };
  const Case cases[] = {{os::LoginItemStatus::Enabled, true},
                        {os::LoginItemStatus::NotRegistered, false},
                        {os::LoginItemStatus::RequiresApproval, false}};
  for (const auto& c : cases) {
    test::HostApp t;
    t.login_item->set_status(c.status);
    ASSERT_TRUE(set_up(t));
    ASSERT_EQ(t.backend->trays().size(), 1u);
    const auto& tray = t.backend->trays().begin()->second;
    EXPECT_EQ(tray.id, "com.stavrel.tolvek-desktop-app-tray-1");
    EXPECT_EQ(tray.title, "Tolvek");
    // The app's own icon, from a file in its cache folder.
    EXPECT_EQ(tray.icon, t.home->dir / "cache/com.stavrel.tolvek-desktop-app/tray-icon.png");
    EXPECT_EQ(t.home->dir.read("cache/com.stavrel.tolvek-desktop-app/tray-icon.png").substr(1, 3), "PNG");
    EXPECT_EQ(rows(tray.menu),
              (std::vector<std::string>{
                  "new_conversation_tray New Conversation",
                  "show_tolvek_tray Show Tolvek",
                  "-",
                  std::string("check launch_at_login_tray Launch at Login ") + (c.checked ? "[x]" : "[ ]"),
                  "-",
                  "check_for_updates_tray Check for Updates...",
                  "-",
                  "quit_tolvek_tray Quit Tolvek",
              }));
    EXPECT_EQ(t.login_item->register_calls() + t.login_item->unregister_calls(), 0);
  }
}

TEST(TrayMenu, MenuStateChangesTheLiveItems) {
  test::HostApp t;
  ASSERT_TRUE(set_up(t));
  auto state = t.app->state().get<host::MenuState>();
  ASSERT_TRUE(state);
  const auto& tray = t.backend->trays().begin()->second;
  ASSERT_TRUE(t.call("set_recording_state", {{"isRecording", true}}));
  EXPECT_EQ(tray.menu[0].text, "End Conversation");
  EXPECT_TRUE(host::shell_state(*t.app)->recording);
  ASSERT_TRUE(t.call("set_recording_state", {{"isRecording", false}}));
  EXPECT_EQ(tray.menu[0].text, "New Conversation");
  host::set_autostart_checkbox_state(*state, true);
  EXPECT_TRUE(tray.menu[3].checked);
  EXPECT_EQ(t.main().menu[2].items[1].text, "New Conversation");  // the application menu's item never changes
}

TEST(Setup, LogsThePlatformFirstAndConnectsTheTitleBar) {
  test::HostApp t;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(set_up(t));
  std::string out = testing::internal::GetCapturedStdout();
  auto running = out.find("Running on: Linux ");
  auto configured = out.find("[Setup] Traffic light observer configured with fullscreen and close callbacks\n");
  ASSERT_NE(running, std::string::npos) << out;
  ASSERT_NE(configured, std::string::npos) << out;
  EXPECT_EQ(running, 0u);
  EXPECT_LT(out.find("[WindowDelegate] Close callback set"), configured);
  EXPECT_EQ(host::callback_app(), t.app.get());
  // The module reports the current full-screen state once set up.
  ASSERT_FALSE(t.emitted.empty());
  EXPECT_EQ(t.emitted[0].event, "fullscreen-changed");
  EXPECT_EQ(t.emitted[0].payload, false);
}

TEST(Setup, WithoutAMainWindowSkipsTheTitleBarQuietly) {
  auto config = host::build_app_config();
  config.windows.clear();
  test::HostApp t({.config = config});
  testing::internal::CaptureStdout();
  ASSERT_TRUE(set_up(t));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("[Setup]"), std::string::npos) << out;
  EXPECT_EQ(host::callback_app(), nullptr);
  EXPECT_EQ(t.backend->trays().size(), 1u);
  EXPECT_TRUE(t.app->state().get<host::MenuState>());
}

}  // namespace
