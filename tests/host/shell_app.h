// The application with the shell's handlers on the in-memory backend, with
// scripted windows for the title-bar module and a scripted login item, and
// the events it emits recorded together with the main window's operations up
// to that moment.
#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/mock/mock_backend.h"
#include "host/commands/dispatcher.h"
#include "host/lib/menu_events.h"
#include "host/lib/shell_state.h"
#include "host/lib/window_lifecycle.h"
#include "host/manifest/app_config.h"
#include "os/sim/login_items_sim.h"
#include "os/sim/native_windows_sim.h"

namespace test {

struct Emitted {
  std::string event;
  fw::Json payload;
  std::vector<std::string> main_ops;  // what had happened to "main" when it was emitted
};

struct ShellApp {
  std::shared_ptr<os::sim::NativeWindowsSim> windows = std::make_shared<os::sim::NativeWindowsSim>();
  std::shared_ptr<os::sim::LoginItemsSim> login_item = std::make_shared<os::sim::LoginItemsSim>();
  fw::App* handle = nullptr;
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;
  std::mutex emitted_mutex;  // guards emitted
  std::vector<Emitted> emitted;

  explicit ShellApp(fw::Config config = host::build_app_config()) {
    os::use_native_windows(windows);
    os::use_login_items(login_item);
    host::IS_RECORDING = false;
    host::PENDING_HIDE_ON_FULLSCREEN_EXIT = false;
    host::FULLSCREEN_APP_HANDLE.clear_for_tests();
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::AppBuilder builder;
    builder.invoke_handler(host::make_dispatcher(&handle));
    builder.on_window_event(host::on_window_event);
    builder.on_menu_event(host::on_menu_event);
    auto built = builder.build(std::move(config), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    handle = app.get();
    app->events().set_observer([this](const std::string*, const std::string& event, const fw::Json& payload) {
      std::lock_guard lock(emitted_mutex);
      auto* main = backend->window("main");
      emitted.push_back({event, payload, main ? main->ops : std::vector<std::string>{}});
    });
  }
  ~ShellApp() {
    app.reset();
    host::FULLSCREEN_APP_HANDLE.clear_for_tests();
    host::IS_RECORDING = false;
    os::use_native_windows(nullptr);
    os::use_login_items(nullptr);
  }

  fw::MockWindow& main() { return *backend->window("main"); }
  void* main_handle() { return backend->native_handle("main"); }
  // Calls a command from the main window and waits for its answer.
  fw::Result<fw::Json> call(const std::string& command, const fw::Json& args = fw::Json::object()) {
    return backend->send("main", backend->message(command, args));
  }
  std::vector<std::string> events() {
    std::lock_guard lock(emitted_mutex);
    std::vector<std::string> names;
    for (const auto& e : emitted) names.push_back(e.event);
    return names;
  }
};

}  // namespace test
