#include "host/lib/window_lifecycle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/lib/setup.h"
#include "host/lib/shell_state.h"
#include "host_app.h"

namespace {

using namespace std::chrono_literals;

// Drains the main queue until pred holds or a second has passed.
template <typename Pred>
bool eventually(test::HostApp& t, Pred pred) {
  auto deadline = std::chrono::steady_clock::now() + 1s;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    t.backend->drain(5ms);
  }
  return true;
}

// The app's configuration with an overlay window beside the main window.
fw::Config with_overlay() {
  auto config = host::build_app_config();
  fw::WindowSpec overlay;
  overlay.label = "overlay";
  config.windows.push_back(overlay);
  return config;
}

TEST(WindowLifecycle, ExitRequestsAreVetoedAndHideTheMainWindowButARestartGoesThrough) {
  test::HostApp t;
  t.main().ops.clear();  // shown at start
  int code = t.app->run([&](fw::App& app, fw::RunEvent& event) {
    if (event.kind == fw::RunEventKind::Ready) {
      app.request_exit(0);
      EXPECT_FALSE(t.main().visible);
      app.restart();
    }
    host::on_run_event(app, event);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(t.app->restart_requested());
  EXPECT_EQ(t.main().ops, std::vector<std::string>({"hide"}));
}

TEST(WindowLifecycle, ReopenBringsTheMainWindowBackOnlyWhenNothingIsVisible) {
  test::HostApp t({.config = with_overlay()});
  (void)t.backend->hide("main");
  t.main().ops.clear();
  t.app->run([&](fw::App& app, fw::RunEvent& event) {
    host::on_run_event(app, event);
    if (event.kind != fw::RunEventKind::Ready) return;
    app.reopen();  // the overlay is visible
    EXPECT_TRUE(t.main().ops.empty());
    (void)t.backend->hide("overlay");
    app.reopen();
    app.exit(0);
  });
  EXPECT_EQ(t.main().ops, std::vector<std::string>({"show", "unminimize", "focus"}));
  EXPECT_TRUE(t.main().visible);
}

TEST(WindowLifecycle, ClosingTheMainWindowHidesIt) {
  test::HostApp t;
  ASSERT_TRUE(t.call("plugin:window|close"));
  EXPECT_TRUE(t.app->has_window("main"));
  EXPECT_FALSE(t.main().visible);
  EXPECT_FALSE(host::shell_state(*t.app)->pending_hide_on_fullscreen_exit);
}

TEST(WindowLifecycle, ClosingFromFullScreenHides100MsAfterTheFirstExitReport) {
  test::HostApp t;
  (void)t.backend->set_fullscreen("main", true);
  t.main().ops.clear();
  ASSERT_TRUE(t.call("plugin:window|close"));
  EXPECT_EQ(t.main().ops, std::vector<std::string>({"unfullscreen"}));
  EXPECT_TRUE(host::shell_state(*t.app)->pending_hide_on_fullscreen_exit);
  EXPECT_TRUE(t.main().visible);

  host::fullscreen_changed(t.app.get(), true);  // a report of true neither hides nor clears
  EXPECT_TRUE(host::shell_state(*t.app)->pending_hide_on_fullscreen_exit);
  auto reported = std::chrono::steady_clock::now();
  host::fullscreen_changed(t.app.get(), false);
  host::fullscreen_changed(t.app.get(), false);  // the same exit reported twice
  EXPECT_FALSE(host::shell_state(*t.app)->pending_hide_on_fullscreen_exit);
  t.backend->drain();
  EXPECT_TRUE(t.main().visible);
  ASSERT_TRUE(eventually(t, [&] { return !t.main().visible; }));
  EXPECT_GE(std::chrono::steady_clock::now() - reported, 100ms);

  // Only one hide was started: the window stays once shown again.
  (void)t.backend->show("main");
  t.backend->drain(300ms);
  EXPECT_TRUE(t.main().visible);
  EXPECT_EQ(t.events(), std::vector<std::string>({"fullscreen-changed", "fullscreen-changed", "fullscreen-changed"}));
  EXPECT_EQ(t.emitted[0].payload, true);
  EXPECT_EQ(t.emitted[1].payload, false);
}

TEST(WindowLifecycle, FullScreenChangesWithoutAPendingCloseNeverHide) {
  test::HostApp t;
  host::fullscreen_changed(t.app.get(), true);
  host::fullscreen_changed(t.app.get(), false);
  t.backend->drain(300ms);
  EXPECT_TRUE(t.main().visible);
  ASSERT_EQ(t.emitted.size(), 2u);
  EXPECT_EQ(t.emitted[0].payload, true);
  EXPECT_EQ(t.emitted[1].payload, false);
}

TEST(WindowLifecycle, OtherWindowsCloseAfterTheirPanelClassIsRestored) {
  test::HostApp t({.config = with_overlay()});
  t.main().ops.clear();  // shown at start
  std::vector<std::string> restored;
  host::shell_state(*t.app)->set_panel_class_restorer([&](fw::App& app, const std::string& label) {
    EXPECT_TRUE(app.has_window(label));
    restored.push_back(label);
  });
  ASSERT_TRUE(t.call("plugin:window|close", {{"label", "overlay"}}));
  ASSERT_TRUE(t.call("plugin:window|close"));
  host::shell_state(*t.app)->set_panel_class_restorer(nullptr);
  EXPECT_FALSE(t.app->has_window("overlay"));
  EXPECT_TRUE(t.app->has_window("main"));
  EXPECT_EQ(restored, std::vector<std::string>({"overlay", "main"}));
  EXPECT_EQ(t.main().ops, std::vector<std::string>({"hide"}));
}

TEST(WindowLifecycle, TitleBarCallbacksDoNothingBeforeSetup) {
  test::HostApp t;
  testing::internal::CaptureStdout();
  host::on_close_requested();
  host::on_fullscreen_changed(false);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("[CloseCallback] ", 0), 0u) << out;
  EXPECT_EQ(out.find("hidden successfully"), std::string::npos);
  EXPECT_TRUE(t.main().visible);
  EXPECT_TRUE(t.events().empty());
}

// The title bar's close button through the title-bar module, on windows the test drives.
TEST(WindowLifecycle, TheCloseButtonHidesTheMainWindowThroughTheTitleBarModule) {
  test::HostApp t;
  ASSERT_TRUE(host::setup_app(*t.app));
  t.windows->run_posted();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(t.windows->request_close(t.main_handle()));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(t.main().visible);
  EXPECT_TRUE(t.app->has_window("main"));
  EXPECT_NE(out.find("[WindowDelegate] windowShouldClose called, isFullscreen: false\n[CloseCallback] "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("[CloseCallback] Window hidden successfully\n"), std::string::npos) << out;
}

TEST(WindowLifecycle, TheCloseButtonInFullScreenHidesAfterTheExit) {
  test::HostApp t;
  ASSERT_TRUE(host::setup_app(*t.app));
  t.windows->run_posted();
  void* handle = t.main_handle();
  t.windows->change_fullscreen(handle, true);
  EXPECT_TRUE(t.windows->request_close(handle));
  EXPECT_EQ(t.windows->leave_requests(handle), 1);
  EXPECT_TRUE(t.main().visible);
  t.windows->change_fullscreen(handle, false);
  t.windows->advance(99);
  EXPECT_TRUE(t.main().visible);
  t.windows->advance(1);
  EXPECT_FALSE(t.main().visible);
  t.backend->drain();
  std::vector<bool> reports;
  for (const auto& e : t.emitted) reports.push_back(e.payload.get<bool>());
  EXPECT_EQ(reports, std::vector<bool>({false, true, false}));
}

}  // namespace
