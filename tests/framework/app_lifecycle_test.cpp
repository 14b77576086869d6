// Start-up order, close requests, exit requests and reopening, as the application's handlers see them.
#include <gtest/gtest.h>

#include "test_app.h"

namespace {

struct Handlers {
  std::vector<fw::RunEvent> run_events;
  std::vector<std::string> close_requests;
  bool keep_open = false;
  bool veto_exit = false;
};

std::unique_ptr<test::TestApp> app_with(Handlers& handlers) {
  fw::AppBuilder builder;
  builder.on_window_event([&handlers](fw::App&, fw::WindowEvent& event) {
    if (event.kind != fw::WindowEventKind::CloseRequested) return;
    handlers.close_requests.push_back(event.label);
    *event.prevent_close = handlers.keep_open;
  });
  return std::make_unique<test::TestApp>(std::move(builder));
}

// Runs the loop until the backend stops, with `during` once the loop is
// ready; the run-event handler sees everything.
int run(test::TestApp& t, Handlers& handlers, std::function<void()> during) {
  return t.app->run([&handlers, &t, during](fw::App&, fw::RunEvent& event) {
    handlers.run_events.push_back(event);
    if (event.kind == fw::RunEventKind::Ready) t.backend->post(during);
    if (event.kind == fw::RunEventKind::ExitRequested) *event.prevent_exit = handlers.veto_exit;
  });
}

TEST(AppLifecycle, CloseRequestsMayBePrevented) {
  Handlers handlers;
  auto t = app_with(handlers);
  handlers.keep_open = true;
  ASSERT_TRUE(t->backend->request_close_window("main"));
  EXPECT_TRUE(t->app->has_window("main"));
  handlers.keep_open = false;
  ASSERT_TRUE(t->backend->request_close_window("popup"));
  EXPECT_FALSE(t->app->has_window("popup"));
  EXPECT_FALSE(t->backend->request_close_window("popup"));  // gone: nobody is asked
  EXPECT_EQ(handlers.close_requests, (std::vector<std::string>{"main", "popup"}));
}

TEST(AppLifecycle, ExitRequestsCanBeVetoedButARestartGoesThrough) {
  Handlers handlers;
  auto t = app_with(handlers);
  handlers.veto_exit = true;
  int code = run(*t, handlers, [&] {
    t->app->request_exit(3);
    t->backend->post([&] { t->app->restart(); });
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(t->app->restart_requested());
  std::vector<fw::RunEventKind> kinds;
  for (const auto& e : handlers.run_events) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<fw::RunEventKind>{fw::RunEventKind::Ready, fw::RunEventKind::ExitRequested,
                                                  fw::RunEventKind::Exit}));
}

TEST(AppLifecycle, ReopenTellsWhetherAnyWindowIsVisible) {
  Handlers handlers;
  auto t = app_with(handlers);
  run(*t, handlers, [&] {
    t->app->reopen();
    (void)t->backend->hide("main");
    t->app->reopen();
    (void)t->backend->hide("popup");
    t->app->reopen();
    t->app->exit(0);
  });
  std::vector<bool> visible;
  for (const auto& e : handlers.run_events)
    if (e.kind == fw::RunEventKind::Reopen) visible.push_back(e.has_visible_windows);
  EXPECT_EQ(visible, (std::vector<bool>{true, true, false}));
}

TEST(AppLifecycle, TerminateEndsWithTheCodeAndNoExitRequest) {
  Handlers handlers;
  auto t = app_with(handlers);
  handlers.veto_exit = true;
  EXPECT_EQ(run(*t, handlers, [&] { t->app->terminate(0); }), 0);
  EXPECT_EQ(t->backend->terminated(), 0);
  for (const auto& e : handlers.run_events) EXPECT_NE(e.kind, fw::RunEventKind::ExitRequested);
}

TEST(AppLifecycle, EmitObserverSeesEveryEventOnTheEmittingThread) {
  test::TestApp t;
  std::vector<std::string> seen;
  t.app->events().set_observer([&](const std::string* target, const std::string& event, const base::Json& payload) {
    seen.push_back((target ? *target + ":" : std::string()) + event + "=" + payload.dump());
  });
  t.app->emit("menu-logout");
  t.app->emit_to("popup", "fullscreen-changed", false);
  EXPECT_EQ(seen, (std::vector<std::string>{"menu-logout=null", "popup:fullscreen-changed=false"}));
}

}  // namespace

namespace {
// What a plugin finds of the windows when it starts: whether each exists, has its page
// requested, and is visible.
struct WindowsAtInit : fw::Plugin {
  std::vector<std::string>* seen;
  bool fail = false;
  WindowsAtInit(std::vector<std::string>* seen, bool fail) : seen(seen), fail(fail) {}
  std::string name() const override { return "windows-at-init"; }
  void register_commands(fw::CommandTable&) override {}
  base::Result<void> init(fw::App& app) override {
    auto& backend = static_cast<fw::MockBackend&>(app.backend());
    for (const char* label : {"main", "popup", "hidden"}) {
      const fw::MockWindow* w = backend.window(label);
      seen->push_back(std::string(label) + (w ? " " + w->url + (w->visible ? " visible" : " hidden") : " none"));
    }
    if (fail) return base::Error{"cannot start"};
    return {};
  }
};

fw::Config config_with_hidden_window() {
  fw::Config config = test::test_config();
  fw::WindowSpec hidden;
  hidden.label = "hidden";
  hidden.url = "hidden.html";
  hidden.visible = false;
  config.windows.push_back(hidden);
  return config;
}
}  // namespace

// Pages are requested before the plugins start (the web process starts meanwhile); the
// windows show once every plugin is ready, so a start-up that fails shows none.
TEST(AppLifecycle, PagesAreRequestedBeforePluginsStartAndWindowsShowAfter) {
  std::vector<std::string> seen;
  fw::AppBuilder builder;
  builder.plugin(std::make_unique<WindowsAtInit>(&seen, false));
  test::TestApp t(std::move(builder), config_with_hidden_window());
  EXPECT_EQ(seen, (std::vector<std::string>{"main app://localhost/index.html hidden",
                                            "popup app://localhost/popup.html hidden",
                                            "hidden app://localhost/hidden.html hidden"}));
  EXPECT_EQ(t.backend->is_visible("main").value(), true);
  EXPECT_EQ(t.backend->is_visible("popup").value(), true);
  EXPECT_EQ(t.backend->is_visible("hidden").value(), false);

  std::vector<std::string> seen_failing;
  fw::AppBuilder failing;
  failing.plugin(std::make_unique<WindowsAtInit>(&seen_failing, true));
  auto mock = std::make_unique<fw::MockBackend>();
  auto built = failing.build(config_with_hidden_window(), std::move(mock));
  ASSERT_FALSE(built);
  EXPECT_EQ(built.error(), "plugin windows-at-init: cannot start");
  EXPECT_EQ(seen_failing.size(), 3u);
}
