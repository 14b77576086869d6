// The real application on a private desktop with a window manager: its menu
// bar's shortcuts, its tray menu over D-Bus, and hiding instead of quitting.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>

#include "app_process.h"
#include "desktop_session.h"
#include "tray_host.h"
#include "x11_client.h"

namespace {

using namespace std::chrono_literals;

struct Desktop {
  gui::DesktopSession session;
  std::unique_ptr<gui::TrayHost> tray;
  std::unique_ptr<gui::X11Client> x11;
  std::unique_ptr<gui::AppProcess> app;
  Window window = None;

  // Starts the app; with_tray: a tray host is on the bus before it starts.
  void start(bool with_tray, std::map<std::string, std::string> env = {}) {
    ASSERT_TRUE(session.ok()) << session.why();
    if (with_tray) {
      tray = std::make_unique<gui::TrayHost>(session.bus_address());
      ASSERT_TRUE(tray->ok());
    }
    x11 = std::make_unique<gui::X11Client>(session.display());
    ASSERT_TRUE(x11->ok());
    auto all = session.env();
    all["TOLVEK_TRACE_EVENTS"] = "1";
    for (auto& [key, value] : env) all[key] = value;
    app = std::make_unique<gui::AppProcess>(all);
    ASSERT_TRUE(app->wait_for_output("[Window] main loaded app://localhost/index.html", 60s)) << app->output();
    ASSERT_TRUE(app->wait_for_output("[Fullscreen] Observer set up for window", 10s)) << app->output();
    window = x11->wait_for_window(app->pid(), 10s);
    ASSERT_NE(window, None) << "no window of the app on the desktop";
  }
  bool alive() { return app->wait_exit(300ms) < 0; }
  // Where text first appears in the output, or npos.
  std::size_t at(const std::string& text) { return app->output().find(text); }
};

TEST(Shell, ApplicationMenuShortcutsReachTheInterface) {
  Desktop d;
  ASSERT_NO_FATAL_FAILURE(d.start(false));
  ASSERT_TRUE(d.x11->activate(d.window, 10s));
  d.x11->press({"Control_L", "t"});
  EXPECT_TRUE(d.app->wait_for_output("[Event] menu-view-tasks null", 10s)) << d.app->output();
  d.x11->press({"Control_L", "n"});
  EXPECT_TRUE(d.app->wait_for_output("[Event] menu-new-conversation null", 10s)) << d.app->output();
}

TEST(Shell, QuitFromTheApplicationMenuEndsWithCodeZeroAndClosesTheDatabase) {
  Desktop d;
  ASSERT_NO_FATAL_FAILURE(d.start(false));
  ASSERT_TRUE(d.x11->activate(d.window, 10s));
  d.x11->press({"Control_L", "q"});
  EXPECT_EQ(d.app->wait_exit(10s), 0) << d.app->output();
  const std::string database = d.app->home() + "/data/com.stavrel.tolvek-desktop-app/tolvek.db";
  EXPECT_TRUE(std::filesystem::exists(database));
  EXPECT_FALSE(std::filesystem::exists(database + "-wal")) << "the database was not closed";
}

TEST(Shell, ClosingTheMainWindowHidesItAndTheProcessLives) {
  Desktop d;
  ASSERT_NO_FATAL_FAILURE(d.start(false));
  d.x11->close(d.window);
  ASSERT_TRUE(d.app->wait_for_output("[CloseCallback] Window hidden successfully", 10s)) << d.app->output();
  EXPECT_NE(d.at("[WindowDelegate] windowShouldClose called, isFullscreen: false"), std::string::npos);
  EXPECT_TRUE(d.x11->wait_mapped(d.window, false, 5s));
  EXPECT_TRUE(d.alive());
}

TEST(Shell, ClosingFromFullScreenHidesTheWindowAfterItLeftFullScreen) {
  Desktop d;
  ASSERT_NO_FATAL_FAILURE(d.start(false));
  d.x11->set_fullscreen(d.window, true);
  ASSERT_TRUE(d.app->wait_for_output("[Event] fullscreen-changed true", 10s)) << d.app->output();
  d.x11->close(d.window);
  ASSERT_TRUE(d.app->wait_for_output("[CloseCallback] Window hidden successfully", 10s)) << d.app->output();
  auto asked = d.at("[WindowDelegate] windowShouldClose called, isFullscreen: true");
  auto left = d.app->output().find("[Event] fullscreen-changed false", asked);
  auto pending = d.at("[WindowDelegate] Fullscreen exit complete, executing pending close");
  auto hidden = d.at("[CloseCallback] Window hidden successfully");
  ASSERT_NE(asked, std::string::npos) << d.app->output();
  EXPECT_LT(asked, left);
  EXPECT_LT(left, pending);
  EXPECT_LT(pending, hidden);
  EXPECT_TRUE(d.x11->wait_mapped(d.window, false, 5s));
  EXPECT_FALSE(d.x11->is_fullscreen(d.window));
  EXPECT_TRUE(d.alive());
}

TEST(Shell, TrayMenuOverDBusShowsTheWindowAndQuitsWithCodeZero) {
  Desktop d;
  ASSERT_NO_FATAL_FAILURE(d.start(true));
  ASSERT_TRUE(d.tray->wait_for_item(30s)) << d.app->output();
  std::vector<std::string> rows;
  for (const auto& row : d.tray->menu_rows()) {
    std::string text = row.type == "separator" ? "-" : row.label;
    if (row.toggle_type == "checkmark") text += row.toggle_state == 1 ? " [x]" : " [ ]";
    if (!row.enabled || !row.visible) text += " (off)";
    rows.push_back(text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"New Conversation", "Show Tolvek", "-", "Launch at Login [ ]", "-",
                                            "Check for Updates...", "-", "Quit Tolvek"}));

  d.x11->close(d.window);
  ASSERT_TRUE(d.x11->wait_mapped(d.window, false, 5s));
  ASSERT_TRUE(d.tray->click("Show Tolvek"));
  EXPECT_TRUE(d.x11->wait_mapped(d.window, true, 5s));

  ASSERT_TRUE(d.tray->click("New Conversation"));
  EXPECT_TRUE(d.app->wait_for_output("[Event] menu-new-conversation null", 10s)) << d.app->output();

  (void)d.tray->click("Quit Tolvek");  // the process may end before it answers
  EXPECT_EQ(d.app->wait_exit(10s), 0) << d.app->output();
}

TEST(Shell, WithoutATrayHostOrASessionBusTheTrayFallsBackToAStatusIcon) {
  // No tray host on the bus; then no reachable bus at all. Either way the
  // tray shows as an XEmbed status icon where the desktop has such a tray.
  for (const char* bus : {"", "unix:path=/nonexistent/bus"}) {
    std::map<std::string, std::string> env;
    if (bus[0]) env["DBUS_SESSION_BUS_ADDRESS"] = bus;
    Desktop d;
    gui::X11Client tray(d.session.display());
    ASSERT_TRUE(tray.become_system_tray());
    ASSERT_NO_FATAL_FAILURE(d.start(false, env));
    EXPECT_NE(d.at("[Setup] Traffic light observer configured with fullscreen and close callbacks"), std::string::npos);
    EXPECT_TRUE(tray.wait_for_dock_request(10s)) << bus;
    ASSERT_TRUE(d.x11->activate(d.window, 10s));
    d.x11->press({"Control_L", "n"});
    EXPECT_TRUE(d.app->wait_for_output("[Event] menu-new-conversation null", 10s)) << bus << d.app->output();
    EXPECT_TRUE(d.alive()) << bus;
  }
}

}  // namespace
