// Windows of the real backend closed while their pages are busy: bridge calls
// answered later from workers and events being delivered. GTK destroys a
// window's web view after the window's own "destroy" handlers have run, and
// the view's content manager can outlive both: once a window is gone, no
// handler of the content manager may still point at the window's record, and
// the content manager must go with its view.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../support/local_http_server.h"
#include "../support/temp_dir.h"
#include "framework/app/app.h"
#include "framework/bridge/command_table.h"
#include "framework/gtk/gtk_backend.h"

namespace {

using namespace std::chrono_literals;

// Calls the host again as soon as each answer comes, and listens to its ticks.
constexpr const char* kBusyPage = R"(<!doctype html><html><body><script>
const host = window.__HOST__;
host.listen("tick", () => {});
host.ready();
(async () => { for (;;) await host.invoke("ping", {}).catch(() => {}); })();
</script></body></html>)";

fw::Config busy_pages_config(const std::string& page_url, std::set<std::string> labels) {
  fw::Config config;
  config.package = {"Test", "1.0.0", "com.example.test", "test", "", ""};
  config.dev_url = page_url;
  config.load_from_dev_url = true;
  fw::Capability capability;
  capability.windows = std::move(labels);
  capability.remote = {*fw::parse_origin(page_url)};
  for (const char* command : {"plugin:event|listen", "plugin:event|unlisten"})
    capability.grants.push_back({command, std::nullopt});
  config.acl.capabilities.push_back(capability);
  return config;
}

// Counts each window's pings; the answer comes from a worker a little later,
// so replies are still on their way when the window that asked goes.
class SlowPing {
 public:
  fw::InvokeHandler handler() {
    auto table = std::make_shared<fw::CommandTable>();
    table->add("ping", fw::CommandKind::Async,
               [this](const fw::Invocation& call) -> base::Result<fw::CommandTable::Body> {
                 std::lock_guard lock(mutex_);
                 ++pings_[call.window_label];
                 return fw::CommandTable::Body([]() -> base::Result<base::Json> {
                   std::this_thread::sleep_for(2ms);
                   return base::Json("pong");
                 });
               });
    return [table](const fw::Invocation& call, const fw::Reply& reply) {
      return table->dispatch(call, reply, call.app->runtime());
    };
  }
  int pings(const std::string& label) {
    std::lock_guard lock(mutex_);
    return pings_[label];
  }

 private:
  std::mutex mutex_;
  std::map<std::string, int> pings_;
};

bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    g_main_context_iteration(nullptr, TRUE);  // the ticks wake it at least every few milliseconds
  }
  return true;
}

WebKitWebView* web_view_of(GtkWidget* widget) {
  if (WEBKIT_IS_WEB_VIEW(widget)) return WEBKIT_WEB_VIEW(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  WebKitWebView* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child && !found; child = child->next) found = web_view_of(GTK_WIDGET(child->data));
  g_list_free(children);
  return found;
}

// Every widget in a window's tree, the internal ones its containers keep to themselves included.
void collect_widgets(GtkWidget* widget, std::vector<GtkWidget*>& found) {
  found.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer data) { collect_widgets(child, *static_cast<std::vector<GtkWidget*>*>(data)); },
      &found);
}

bool has_handlers(gpointer instance, const char* signal, const char* detail = nullptr) {
  guint id = g_signal_lookup(signal, G_OBJECT_TYPE(instance));
  return id != 0 && g_signal_has_handler_pending(instance, id, detail ? g_quark_from_string(detail) : 0, TRUE);
}

fw::WindowSpec busy_window(const std::string& label) {
  fw::WindowSpec spec;
  spec.label = label;
  spec.width = 200;
  spec.height = 150;
  spec.drag_drop = true;
  return spec;
}

// The real backend's app, whose windows of these labels show the busy page from a server
// on this machine; without a display, no app and the reason to skip.
struct BusyPagesApp {
  testing_support::LocalHttpServer server{[](const testing_support::ServedRequest&) {
    return testing_support::ServedResponse{200, {{"Content-Type", "text/html"}}, kBusyPage};
  }};
  testing_support::TempDir data;
  SlowPing ping;
  std::unique_ptr<fw::App> app;
  std::string no_display;
  std::string error;

  explicit BusyPagesApp(std::set<std::string> labels) {
    fw::GtkBackendOptions options;
    options.data_directory = data / "data";
    options.cache_directory = data / "cache";
    options.dev_url = server.url("/");
    auto backend = fw::make_gtk_backend(options);
    if (!backend) {
      no_display = backend.error();
      return;
    }
    fw::AppBuilder builder;
    builder.invoke_handler(ping.handler());
    auto built = builder.build(busy_pages_config(server.url("/"), std::move(labels)), std::move(backend.value()));
    if (!built) {
      error = built.error();
      return;
    }
    app = std::move(built.value());
  }
};

TEST(GtkWindows, AClosedWindowCutsItsViewLooseAndReleasesItsContentManager) {
  BusyPagesApp busy({"w0", "w1"});
  if (!busy.no_display.empty()) GTEST_SKIP() << busy.no_display;
  ASSERT_TRUE(busy.app) << busy.error;
  fw::App& app = *busy.app;
  SlowPing& ping = busy.ping;
  guint ticks = g_timeout_add(
      2,
      [](gpointer data) -> gboolean {
        static_cast<fw::App*>(data)->emit("tick", base::Json{{"at", g_get_monotonic_time()}});
        return G_SOURCE_CONTINUE;
      },
      &app);

  // The two ways a window goes: destroyed by the app, or closed as the user would.
  const std::map<std::string, std::function<void(const std::string&)>> ways{
      {"destroyed by the app", [&](const std::string& label) { app.close_window(label); }},
      {"closed by the user", [&](const std::string& label) { ASSERT_TRUE(app.backend().request_close_window(label)); }},
  };
  int n = 0;
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    std::string label = "w" + std::to_string(n++);
    ASSERT_TRUE(app.create_window(busy_window(label)));
    ASSERT_TRUE(pump_until([&] { return ping.pings(label) >= 20; }, 20s)) << "the page never called the host";

    auto* view = web_view_of(static_cast<GtkWidget*>(app.backend().native_handle(label)));
    ASSERT_NE(view, nullptr);
    g_object_ref(view);  // and with it the content manager it holds, to look at once the window is gone
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    g_object_add_weak_pointer(G_OBJECT(content), reinterpret_cast<gpointer*>(&content));

    (void)app.backend().focus(label);  // a focused window also signals as it goes
    close(label);
    EXPECT_FALSE(app.backend().has_window(label));
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(has_handlers(content, "script-message-with-reply-received", "host"))
        << "bridge messages still reach the closed window";

    // Replies to its last calls and events for it arrive after it has gone.
    pump_until([] { return false; }, 200ms);
    g_object_unref(view);
    EXPECT_TRUE(pump_until([&] { return content == nullptr; }, 5s))
        << "the window's content manager was never released";
    if (content) g_object_remove_weak_pointer(G_OBJECT(content), reinterpret_cast<gpointer*>(&content));
  }
  g_source_remove(ticks);
  EXPECT_TRUE(app.backend().window_labels().empty());
}

// A small window opened and closed many times a day (a meeting's card, the overlay) must
// give back everything it took: its window, every widget in it (the web view's internal
// ones too) and the view's content manager are finalised once it is closed, and the
// backend keeps nothing under its label.
TEST(GtkWindows, AClosedWindowsWidgetsAndViewAreFinalised) {
  BusyPagesApp busy({"card"});
  if (!busy.no_display.empty()) GTEST_SKIP() << busy.no_display;
  ASSERT_TRUE(busy.app) << busy.error;
  fw::App& app = *busy.app;
  SlowPing& ping = busy.ping;

  for (int round = 0; round < 2; ++round) {
    // A card closed as soon as its page starts, or a shaped one that lets clicks through
    // closed once its page runs.
    const bool while_loading = round == 0;
    SCOPED_TRACE(while_loading ? "closed while its page loads" : "closed once its page runs");
    auto spec = busy_window("card");
    spec.visible = false;
    spec.always_on_top = true;
    spec.resizable = false;
    spec.decorations = false;
    spec.focus = false;
    spec.visible_on_all_workspaces = true;
    spec.skip_taskbar = true;
    spec.transparent = !while_loading;
    ASSERT_TRUE(app.create_window(spec));
    // As the app's cards are: above every window, shown once made, the overlay's clicks let through.
    ASSERT_TRUE(app.backend().float_above_all("card"));
    ASSERT_TRUE(app.backend().show("card"));
    ASSERT_TRUE(app.backend().order_front("card"));
    ASSERT_TRUE(app.backend().set_ignore_cursor_events("card", !while_loading));
    const int pings = ping.pings("card");
    ASSERT_TRUE(pump_until([&] { return ping.pings("card") >= pings + (while_loading ? 1 : 5); }, 20s))
        << "the page never called the host";
    auto* window = static_cast<GtkWidget*>(app.backend().native_handle("card"));
    std::vector<GtkWidget*> widgets;
    collect_widgets(window, widgets);
    struct Watched {
      GObject* object;
      std::string type;
    };
    std::deque<Watched> watched;  // the weak pointers point into it: it never moves an element
    watched.push_back({G_OBJECT(webkit_web_view_get_user_content_manager(web_view_of(window))), "content manager"});
    for (GtkWidget* widget : widgets) watched.push_back({G_OBJECT(widget), G_OBJECT_TYPE_NAME(widget)});
    for (auto& w : watched) g_object_add_weak_pointer(w.object, reinterpret_cast<gpointer*>(&w.object));

    ASSERT_TRUE(app.backend().request_close_window("card"));
    const auto all_gone = [&] {
      return std::all_of(watched.begin(), watched.end(), [](const Watched& w) { return w.object == nullptr; });
    };
    EXPECT_TRUE(pump_until(all_gone, 10s)) << "still alive: " << [&] {
      std::string alive;
      for (const auto& w : watched)
        if (w.object) alive += w.type + " ";
      return alive;
    }();
    for (auto& w : watched)
      if (w.object) g_object_remove_weak_pointer(w.object, reinterpret_cast<gpointer*>(&w.object));
    EXPECT_FALSE(app.backend().has_window("card"));
  }
}

}  // namespace
