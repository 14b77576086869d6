// Windows of the real backend closed while their pages are busy: bridge calls
// answered later from workers, events being delivered, new windows opening.
// Built with AddressSanitizer as well, where any use of a closed window's
// record fails the run.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../support/local_http_server.h"
#include "../support/temp_dir.h"
#include "framework/app/app.h"
#include "framework/bridge/command_table.h"
#include "framework/gtk/gtk_backend.h"

namespace {

// Calls the host without waiting for answers and listens to its ticks.
constexpr const char* kBusyPage = R"(<!doctype html><html><body><script>
const host = window.__HOST__;
host.listen("tick", () => {});
host.ready();
setInterval(() => { for (let i = 0; i < 5; ++i) host.invoke("ping", {}).catch(() => {}); }, 1);
</script></body></html>)";

fw::Config busy_pages_config(const std::string& page_url) {
  fw::Config config;
  config.package = {"Test", "1.0.0", "com.example.test", "test", "", ""};
  config.dev_url = page_url;
  config.load_from_dev_url = true;
  fw::Capability capability;
  capability.windows = {"*"};
  capability.remote = {*fw::parse_origin(page_url)};
  for (const char* command : {"plugin:event|listen", "plugin:event|unlisten"})
    capability.grants.push_back({command, std::nullopt});
  config.acl.capabilities.push_back(capability);
  return config;
}

// "ping" answers from a worker a little later, so replies are still on their
// way when the window that asked goes.
fw::InvokeHandler slow_ping() {
  auto table = std::make_shared<fw::CommandTable>();
  table->add("ping", fw::CommandKind::Async, [](const fw::Invocation&) -> base::Result<fw::CommandTable::Body> {
    return fw::CommandTable::Body([]() -> base::Result<base::Json> {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return base::Json("pong");
    });
  });
  return [table](const fw::Invocation& call, const fw::Reply& reply) {
    return table->dispatch(call, reply, call.app->runtime());
  };
}

fw::WindowSpec window(int n) {
  fw::WindowSpec spec;
  spec.label = "w" + std::to_string(n);
  spec.width = 200;
  spec.height = 150;
  return spec;
}

TEST(GtkWindows, ClosingWindowsWhileCallsAndEventsAreInFlight) {
  testing_support::LocalHttpServer server([](const testing_support::ServedRequest&) {
    return testing_support::ServedResponse{200, {{"Content-Type", "text/html"}}, kBusyPage};
  });
  testing_support::TempDir data;
  fw::GtkBackendOptions options;
  options.data_directory = data / "data";
  options.cache_directory = data / "cache";
  options.dev_url = server.url("/");
  auto backend = fw::make_gtk_backend(options);
  if (!backend) GTEST_SKIP() << backend.error();

  fw::AppBuilder builder;
  builder.invoke_handler(slow_ping());
  auto built = builder.build(busy_pages_config(server.url("/")), std::move(backend.value()));
  ASSERT_TRUE(built) << built.error();
  fw::App& app = *built.value();

  // Each round opens windows, lets their pages get going, then closes them in
  // the two ways a window goes: destroyed by the app, or closed as the user would.
  constexpr int kRounds = 6, kWindows = 3;
  int round = 0;
  auto ticks = g_timeout_add(
      1,
      [](gpointer data) -> gboolean {
        static_cast<fw::App*>(data)->emit("tick", base::Json{{"at", g_get_monotonic_time()}});
        return G_SOURCE_CONTINUE;
      },
      &app);
  std::function<void()> next_round, close_round;
  next_round = [&] {
    if (round == kRounds) {
      app.exit(0);
      return;
    }
    for (int i = 0; i < kWindows; ++i) ASSERT_TRUE(app.create_window(window(round * kWindows + i)));
    // On the main loop's clock, not a worker's: the workers are busy answering.
    g_timeout_add(
        400,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        &close_round);
  };
  close_round = [&] {
    for (int i = 0; i < kWindows; ++i) {
      std::string label = window(round * kWindows + i).label;
      (void)app.backend().focus(label);  // a focused window also signals as it goes
      if (i % 2 == 0)
        app.close_window(label);
      else
        ASSERT_TRUE(app.backend().request_close_window(label));
    }
    ++round;
    next_round();
  };
  app.backend().post(next_round);
  EXPECT_EQ(app.run([](fw::App&, fw::RunEvent&) {}), 0);
  g_source_remove(ticks);
  EXPECT_TRUE(app.backend().window_labels().empty());
}

}  // namespace
