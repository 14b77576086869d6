#include "framework/events/event_hub.h"

#include <gtest/gtest.h>

#include "test_app.h"

namespace {

using base::Json;

std::vector<std::string> drain_scripts(test::TestApp& t, const std::string& label) {
  t.backend->drain();
  auto scripts = t.backend->window(label)->scripts;
  t.backend->window(label)->scripts.clear();
  return scripts;
}

void listen(test::TestApp& t, const std::string& label, const std::string& event) {
  t.backend->set_page_uri(label, "app://localhost/index.html");
  auto reply = t.backend->send(label, t.backend->message("plugin:event|listen", {{"event", event}}));
  ASSERT_TRUE(reply) << reply.error();
}

void ready(test::TestApp& t, const std::string& label) {
  ASSERT_TRUE(t.backend->send(label, t.backend->message("__ready__")));
}

TEST(Events, QueuedUntilThePageIsReadyThenDeliveredInOrder) {
  test::TestApp t;
  t.app->emit("meeting-detected", base::Json{{"platform", "zoom"}});
  t.app->emit_to("main", "fullscreen-changed", true);
  EXPECT_TRUE(drain_scripts(t, "main").empty());
  listen(t, "main", "meeting-detected");
  ready(t, "main");
  auto scripts = drain_scripts(t, "main");
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0], t.app->events().dispatch_script("meeting-detected", base::Json{{"platform", "zoom"}}));
  EXPECT_EQ(scripts[1], t.app->events().dispatch_script("fullscreen-changed", true));
}

TEST(Events, ReadyPagesGetOnlyWhatTheyListenTo) {
  test::TestApp t;
  listen(t, "main", "menu-logout");
  ready(t, "main");
  t.app->emit("menu-logout");
  t.app->emit("mic-audio-data", base::Json{{"length", 2}});
  t.app->emit_to("popup", "menu-logout");  // another window
  auto scripts = drain_scripts(t, "main");
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_NE(scripts[0].find("\"menu-logout\""), std::string::npos);

  ASSERT_TRUE(t.backend->send("main", t.backend->message("plugin:event|unlisten", {{"event", "menu-logout"}})));
  t.app->emit("menu-logout");
  EXPECT_TRUE(drain_scripts(t, "main").empty());
}

TEST(Events, PageEmitReachesOtherWindows) {
  test::TestApp t;
  listen(t, "main", "overlay-ready");
  ready(t, "main");
  t.backend->set_page_uri("popup", "app://localhost/popup.html");
  // "popup" may not use plugin commands; "main" emits to itself and to "popup".
  ASSERT_TRUE(t.backend->send("main", t.backend->message("plugin:event|emit", {{"event", "overlay-ready"}})));
  EXPECT_EQ(drain_scripts(t, "main").size(), 1u);
  auto refused = t.backend->send("popup", t.backend->message("plugin:event|emit", {{"event", "overlay-ready"}}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Command plugin:event|emit not allowed by ACL");
}

TEST(Events, ANewDocumentStartsOverAndTheQueueIsBounded) {
  test::TestApp t;
  listen(t, "main", "tick");
  ready(t, "main");
  t.backend->start_page("main");  // reload: not ready, listeners gone
  for (std::size_t i = 0; i < fw::EventHub::kQueueLimit + 10; ++i) t.app->emit("tick", i);
  EXPECT_TRUE(drain_scripts(t, "main").empty());
  ready(t, "main");
  auto scripts = drain_scripts(t, "main");
  ASSERT_EQ(scripts.size(), fw::EventHub::kQueueLimit);
  EXPECT_EQ(scripts.front(), t.app->events().dispatch_script("tick", 10));  // oldest dropped first
}

TEST(Events, PayloadCannotBreakOutOfTheDispatchCall) {
  test::TestApp t;
  auto script = t.app->events().dispatch_script("x", base::Json("\");alert(1);//</script>"));
  EXPECT_EQ(script, "window.__HOST__&&window.__HOST__.__dispatch(\"x\",\"\\\");alert(1);//</script>\")");
}

TEST(Events, ThePagesHostObjectAndHandlerAreTheOnesTheApplicationNames) {
  auto config = test::test_config();
  config.page_bridge = {"__APP__", "app"};
  test::TestApp t(fw::InvokeHandler{}, config);
  EXPECT_EQ(t.app->events().dispatch_script("x", 1), "window.__APP__&&window.__APP__.__dispatch(\"x\",1)");
  EXPECT_EQ(t.backend->message_handler(), "app");
  const std::string& script = t.backend->bridge_script();
  EXPECT_NE(script.find("var name = \"__APP__\";"), std::string::npos);
  EXPECT_NE(script.find("handlers[\"app\"]"), std::string::npos);
  EXPECT_EQ(script.find("@GLOBAL@"), std::string::npos);
  EXPECT_EQ(script.find("@HANDLER@"), std::string::npos);
}

// A main loop whose tasks run only when the test says so.
class HeldLoop final : public fw::MainLoop {
 public:
  void post(std::function<void()> fn) override { tasks_.push_back(std::move(fn)); }
  bool is_main_thread() const override { return true; }
  void run() {
    for (auto& task : tasks_) task();
    tasks_.clear();
  }

 private:
  std::vector<std::function<void()>> tasks_;
};

// An app destroyed with emits still queued: the tasks outlive the hub.
TEST(Events, EmitsStillQueuedWhenTheHubIsGoneDoNothing) {
  HeldLoop loop;
  int delivered = 0;
  auto hub =
      std::make_unique<fw::EventHub>(loop, "__HOST__", [&](const std::string&, const std::string&) { ++delivered; });
  hub->window_opened("main");
  hub->listen("main", "cursor-move");
  hub->page_ready("main");
  hub->emit("cursor-move", base::Json{{"x", 1}});
  loop.run();
  EXPECT_EQ(delivered, 1);
  hub->emit("cursor-move", base::Json{{"x", 2}});
  hub->emit_to("main", "cursor-move", base::Json{{"x", 3}});
  hub.reset();
  loop.run();  // under AddressSanitizer, a task that reaches the hub fails here
  EXPECT_EQ(delivered, 1);
}

}  // namespace
