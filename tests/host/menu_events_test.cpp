#include "host/lib/menu_events.h"

#include <gtest/gtest.h>

#include "host/lib/menus.h"
#include "host/lib/setup.h"
#include "host/lib/shell_state.h"
#include "host_app.h"

namespace {

using fw::MenuOwner;

const std::vector<std::string> kRaise = {"show", "unminimize", "focus"};

std::vector<std::string> times(int n, const std::vector<std::string>& ops) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), ops.begin(), ops.end());
  return out;
}

struct Shell : test::HostApp {
  std::string tray;
  Shell() {
    EXPECT_TRUE(host::setup_app(*app));
    tray = backend->trays().begin()->first;
    windows->run_posted();
    auto menus = app->state().get<host::MenuState>();
    EXPECT_TRUE(eventually([&] { return menus->login_item_marks == 1; })) << "the login item was read";
    std::lock_guard lock(emitted_mutex);
    emitted.clear();
    // Hidden and minimised, as if put away to the tray.
    (void)backend->hide("main");
    (void)backend->minimize("main");
    main().ops.clear();
    main().focused = false;
  }
  bool click(const std::string& id) {
    bool in_app_menu = fw::find_menu_item(main().menu, id) != nullptr;
    return backend->click(in_app_menu ? MenuOwner::window("main") : MenuOwner::tray(tray), id);
  }
};

struct ClickCase {
  const char* id;
  std::vector<std::string> events;       // emitted, each with a null payload
  std::vector<std::string> ops_at_emit;  // main's operations when the (first) event went out
  std::vector<std::string> ops_after;
  bool visible_after;
};

TEST(MenuEvents, EveryClickFirstBringsTheMainWindowForwardThenActs) {
  const ClickCase cases[] = {
      {"logout", {"menu-logout"}, kRaise, kRaise, true},
      {"view_tasks", {"menu-view-tasks"}, kRaise, kRaise, true},
      {"new_conversation", {"menu-new-conversation"}, times(2, kRaise), times(2, kRaise), true},
      {"check_for_updates", {"check-for-updates"}, kRaise, kRaise, true},
      {"close_to_tray", {}, {}, {"show", "unminimize", "focus", "hide"}, false},
      {"show_tolvek_tray", {}, {}, times(2, kRaise), true},
      {"new_conversation_tray", {"menu-new-conversation"}, times(2, kRaise), times(2, kRaise), true},
      {"check_for_updates_tray", {"check-for-updates"}, kRaise, times(2, kRaise), true},
  };
  for (const auto& c : cases) {
    Shell t;
    ASSERT_TRUE(t.click(c.id)) << c.id;
    EXPECT_EQ(t.events(), c.events) << c.id;
    for (const auto& e : t.emitted) EXPECT_TRUE(e.payload.is_null()) << c.id;
    if (!t.emitted.empty()) EXPECT_EQ(t.emitted[0].main_ops, c.ops_at_emit) << c.id;
    EXPECT_EQ(t.main().ops, c.ops_after) << c.id;
    EXPECT_EQ(t.main().visible, c.visible_after) << c.id;
    EXPECT_FALSE(t.main().minimized) << c.id;
    EXPECT_TRUE(t.main().focused) << c.id;
    EXPECT_FALSE(t.backend->exited()) << c.id;
  }
}

TEST(MenuEvents, EventsReachAListeningPageWithANullPayload) {
  Shell t;
  t.backend->set_page_uri("main", "app://localhost/index.html");
  ASSERT_TRUE(t.backend->send("main", t.backend->message("plugin:event|listen", {{"event", "menu-logout"}})));
  ASSERT_TRUE(t.backend->send("main", t.backend->message("__ready__")));
  t.main().scripts.clear();
  ASSERT_TRUE(t.click("logout"));
  t.backend->drain();
  EXPECT_EQ(t.main().scripts, std::vector<std::string>{t.app->events().dispatch_script("menu-logout", nullptr)});
}

TEST(MenuEvents, TrayNewConversationFollowsTheRecordingState) {
  Shell t;
  ASSERT_TRUE(t.call("set_recording_state", {{"isRecording", true}}));
  ASSERT_TRUE(t.click("new_conversation_tray"));
  ASSERT_TRUE(t.call("set_recording_state", {{"isRecording", false}}));
  ASSERT_TRUE(t.click("new_conversation_tray"));
  EXPECT_EQ(t.events(), (std::vector<std::string>{"menu-end-conversation", "menu-new-conversation"}));
}

TEST(MenuEvents, QuitEndsTheLoopWithCodeZero) {
  Shell t;
  ASSERT_TRUE(t.click("quit_tolvek_tray"));
  EXPECT_EQ(t.backend->exited(), 0);
  // Not the process on the spot: the application is torn down after the loop.
  EXPECT_FALSE(t.backend->terminated());
  EXPECT_TRUE(t.events().empty());
}

TEST(MenuEvents, AnUnknownIdOnlyBringsTheWindowForward) {
  Shell t;
  host::on_menu_event(*t.app, "something_else");
  EXPECT_EQ(t.main().ops, kRaise);
  EXPECT_TRUE(t.events().empty());
}

TEST(MenuEvents, WithoutAMainWindowNothingHappensForAnyId) {
  Shell t;
  t.app->close_window("main");
  for (const char* id :
       {"logout", "view_tasks", "new_conversation", "close_to_tray", "check_for_updates", "show_tolvek_tray",
        "new_conversation_tray", "launch_at_login_tray", "check_for_updates_tray", "quit_tolvek_tray"})
    host::on_menu_event(*t.app, id);
  EXPECT_TRUE(t.events().empty());
  EXPECT_FALSE(t.backend->exited());
  EXPECT_EQ(t.login_item->register_calls() + t.login_item->unregister_calls(), 0);
}

struct ToggleCase {
  const char* name;
  bool checked_before;
  os::LoginItemStatus status_before;
  std::function<void(os::sim::LoginItemsSim&)> script;
  bool checked_after;
  int register_calls, unregister_calls;
};

TEST(MenuEvents, LaunchAtLoginFollowsTheConfirmedState) {
  using Status = os::LoginItemStatus;
  auto none = [](os::sim::LoginItemsSim&) {};
  const ToggleCase cases[] = {
      {"registered", false, Status::NotRegistered, none, true, 1, 0},
      {"registration fails", false, Status::NotRegistered, [](auto& s) { s.fail_register(11); }, false, 1, 0},
      {"registered, awaiting approval", false, Status::NotRegistered,
       [](auto& s) { s.set_status_after_register(Status::RequiresApproval); }, false, 1, 0},
      {"already registered elsewhere", false, Status::Enabled, none, true, 0, 0},
      {"unregistered", true, Status::Enabled, none, false, 0, 1},
      {"unregistration fails", true, Status::Enabled, [](auto& s) { s.fail_unregister(42); }, true, 0, 1},
  };
  for (const auto& c : cases) {
    Shell t;
    auto state = t.app->state().get<host::MenuState>();
    ASSERT_TRUE(state);
    host::set_autostart_checkbox_state(*state, c.checked_before);
    t.login_item->set_status(c.status_before);
    c.script(*t.login_item);
    ASSERT_TRUE(t.click("launch_at_login_tray"));
    ASSERT_TRUE(t.eventually([&] { return state->login_item_marks == 2; })) << c.name;
    EXPECT_EQ(state->launch_at_login.is_checked().value(), c.checked_after) << c.name;
    EXPECT_EQ(t.login_item->register_calls(), c.register_calls) << c.name;
    EXPECT_EQ(t.login_item->unregister_calls(), c.unregister_calls) << c.name;
    EXPECT_EQ(t.main().ops, kRaise) << c.name;
    EXPECT_TRUE(t.events().empty()) << c.name;
  }
}

}  // namespace
