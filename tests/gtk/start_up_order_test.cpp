// The real backend at start: the main window's page is requested before the
// plugins start, so a page that calls a plugin from its first line must still
// find that plugin ready, and the window must only show once it is.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "../support/local_http_server.h"
#include "../support/temp_dir.h"
#include "framework/app/app.h"
#include "framework/bridge/command_table.h"
#include "framework/gtk/gtk_backend.h"

namespace {

using namespace std::chrono_literals;

// Asks the plugin at once, before anything else runs, and hands the answer back.
constexpr const char* kEagerPage = R"(<!doctype html><html><body><script>
const host = window.__HOST__;
host.invoke("plugin:slow-start|state", {}).then(
  (state) => host.invoke("report", { text: String(state) }),
  (error) => host.invoke("report", { text: "failed: " + error }));
</script></body></html>)";

// A plugin that takes its time to start (as a database's migrations can) and
// notes what it found of the main window meanwhile.
class SlowStart : public fw::Plugin {
 public:
  std::string name() const override { return "slow-start"; }
  void register_commands(fw::CommandTable& table) override {
    table.add("plugin:slow-start|state", fw::CommandKind::Immediate,
              [this](const fw::Invocation&) -> base::Result<fw::CommandTable::Body> {
                return fw::CommandTable::Body(
                    [this]() -> base::Result<base::Json> { return base::Json(started_ ? "started" : "not started"); });
              });
  }
  base::Result<void> init(fw::App& app) override {
    auto* window = static_cast<GtkWidget*>(app.backend().native_handle("main"));
    main_at_init_ = window ? (gtk_widget_get_visible(window) ? "visible" : "hidden") : "missing";
    std::this_thread::sleep_for(300ms);  // long enough for the web process to have started
    started_ = true;
    return {};
  }
  const std::string& main_at_init() const { return main_at_init_; }

 private:
  bool started_ = false;
  std::string main_at_init_;
};

fw::Config eager_page_config(const std::string& page_url) {
  fw::Config config;
  config.package = {"Test", "1.0.0", "com.example.test", "test", "", ""};
  config.dev_url = page_url;
  config.load_from_dev_url = true;
  fw::WindowSpec main;
  main.label = "main";
  main.width = 200;
  main.height = 150;
  config.windows = {main};
  fw::Capability capability;
  capability.windows = {"main"};
  capability.remote = {*fw::parse_origin(page_url)};
  capability.grants.push_back({"plugin:slow-start|state", std::nullopt});
  config.acl.capabilities.push_back(capability);
  return config;
}

bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Wakes the loop now and then, so that the limit is checked while nothing happens.
  guint wake = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  auto until = std::chrono::steady_clock::now() + limit;
  bool met = true;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) {
      met = false;
      break;
    }
    g_main_context_iteration(nullptr, TRUE);
  }
  g_source_remove(wake);
  return met;
}

TEST(GtkStartUp, APageCallingAPluginAtOnceFindsItStartedAndTheWindowShowsAfterThePlugins) {
  testing_support::LocalHttpServer server([](const testing_support::ServedRequest&) {
    return testing_support::ServedResponse{200, {{"Content-Type", "text/html"}, {"Connection", "close"}}, kEagerPage};
  });
  testing_support::TempDir data;
  fw::GtkBackendOptions options;
  options.data_directory = data / "data";
  options.cache_directory = data / "cache";
  options.dev_url = server.url("/");
  auto backend = fw::make_gtk_backend(options);
  if (!backend) GTEST_SKIP() << backend.error();

  std::optional<std::string> reported;
  fw::AppBuilder builder;
  auto plugin = std::make_unique<SlowStart>();
  SlowStart& slow = *plugin;
  builder.plugin(std::move(plugin));
  builder.invoke_handler([&reported](const fw::Invocation& call, const fw::Reply& reply) {
    if (call.command != "report") return false;
    reported = call.args.value("text", "");
    reply(base::Json());
    return true;
  });
  auto built = builder.build(eager_page_config(server.url("/")), std::move(backend.value()));
  ASSERT_TRUE(built) << built.error();
  fw::App& app = *built.value();

  EXPECT_EQ(slow.main_at_init(), "hidden");
  EXPECT_TRUE(gtk_widget_get_visible(static_cast<GtkWidget*>(app.backend().native_handle("main"))));
  ASSERT_TRUE(pump_until([&] { return reported.has_value(); }, 30s)) << "the page never reported";
  EXPECT_EQ(*reported, "started");
}

}  // namespace
