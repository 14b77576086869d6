// The application exactly as start-up assembles it (the same builder), on
// the in-memory backend: for tests that call commands the way a page does,
// click menus and drive windows. Links and folders open into a recorder,
// the title-bar module and the login item are scripted, and the events the
// application emits are recorded together with the main window's operations
// up to that moment.
#pragma once

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/mock/mock_backend.h"
#include "host/lib/app_builder.h"
#include "host/manifest/app_config.h"
#include "os/sim/login_items_sim.h"
#include "os/sim/native_windows_sim.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A throwaway home with the folders the scopes name.
struct Home {
  TempDir dir;
  ScopedEnv env;
  Home() {
    dir.write("tmp/.keep", "");
    env.set("HOME", dir.path().string());
    env.set("XDG_DATA_HOME", dir / "data");
    env.set("XDG_CONFIG_HOME", dir / "config");
    env.set("XDG_CACHE_HOME", dir / "cache");
    env.set("XDG_DESKTOP_DIR", dir / "Desktop");
    env.set("XDG_DOWNLOAD_DIR", dir / "Downloads");
    env.set("TMPDIR", dir / "tmp");
  }
  std::string app_data() const { return dir / "data/com.stavrel.tolvek-desktop-app"; }
  std::string temp() const { return dir / "tmp"; }
  std::string desktop() const { return dir / "Desktop"; }
  std::string downloads() const { return dir / "Downloads"; }
};

struct HostAppOptions {
  // The application's own when not given, built once the home is in place
  // (its file scopes name the home's folders).
  std::optional<fw::Config> config;
  // The application's folders in a throwaway Home. Off for tests that made
  // their own home first (TempHome): the application then uses that one.
  bool own_home = true;
};

struct Emitted {
  std::string event;
  base::Json payload;
  std::vector<std::string> main_ops;  // what had happened to "main" when it was emitted
};

class HostApp {
 public:
  std::unique_ptr<Home> home;  // first: the configuration and the database read the folders
  std::shared_ptr<os::sim::NativeWindowsSim> windows = std::make_shared<os::sim::NativeWindowsSim>();
  std::shared_ptr<os::sim::LoginItemsSim> login_item = std::make_shared<os::sim::LoginItemsSim>();
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;
  std::vector<std::string> opened, revealed;  // what the opener was asked to open and to show
  std::mutex emitted_mutex;                   // guards emitted
  std::vector<Emitted> emitted;

  explicit HostApp(HostAppOptions options = {}) {
    if (options.own_home) home = std::make_unique<Home>();
    os::use_native_windows(windows);
    os::use_login_items(login_item);
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    host::AppParts parts;
    parts.single_instance = false;
    parts.opener = fw::SystemOpener{[this](const std::string& target) -> base::Result<void> {
                                      opened.push_back(target);
                                      return {};
                                    },
                                    [this](const std::string& path) -> base::Result<void> {
                                      revealed.push_back(path);
                                      return {};
                                    }};
    fw::Config config = options.config ? std::move(*options.config) : host::build_app_config();
    auto built = host::make_app_builder(parts).build(std::move(config), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    app->events().set_observer([this](const std::string*, const std::string& event, const base::Json& payload) {
      std::lock_guard lock(emitted_mutex);
      auto* main = backend->window("main");
      emitted.push_back({event, payload, main ? main->ops : std::vector<std::string>{}});
    });
  }
  ~HostApp() {
    app.reset();
    os::use_native_windows(nullptr);
    os::use_login_items(nullptr);
  }
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  fw::MockWindow& main() { return *backend->window("main"); }
  void* main_handle() { return backend->native_handle("main"); }

  // Opens a window with the app's page (or the given one) if it is not open.
  void window(const std::string& label, const std::string& uri = "app://localhost/index.html") {
    if (!app->has_window(label)) {
      fw::WindowSpec spec;
      spec.label = label;
      (void)app->create_window(spec);
    }
    backend->set_page_uri(label, uri);
  }

  // Calls a command from the main window and waits for its answer.
  base::Result<base::Json> call(const std::string& command, const base::Json& args = base::Json::object()) {
    return call_in("main", command, args);
  }
  base::Result<base::Json> call_in(const std::string& label, const std::string& command,
                                   const base::Json& args = base::Json::object()) {
    return backend->send(label, backend->message(command, args), std::chrono::seconds(10));
  }

  std::vector<std::string> events() {
    std::lock_guard lock(emitted_mutex);
    std::vector<std::string> names;
    for (const auto& e : emitted) names.push_back(e.event);
    return names;
  }

  // Runs the main queue until pred holds or five seconds have passed: for
  // work the application finishes on other threads.
  template <typename Pred>
  bool eventually(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      backend->run_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

// "!text" for a refusal, the dumped JSON value otherwise.
inline std::string outcome(const base::Result<base::Json>& result) {
  return result ? base::dump_json(result.value()) : "!" + result.error();
}

}  // namespace testing_support

namespace test {
using testing_support::Emitted;
using testing_support::HostApp;
using testing_support::HostAppOptions;
}  // namespace test
