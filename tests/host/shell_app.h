// The application with the shell's handlers on the in-memory backend, a
// scriptable login item, and the events it emits recorded together with the
// main window's operations up to that moment.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/mock/mock_backend.h"
#include "host/lib/login_item.h"
#include "host/lib/menu_events.h"
#include "host/lib/shell_state.h"
#include "host/lib/window_lifecycle.h"
#include "host/manifest/app_config.h"
#include "os/sim/native_windows.h"

namespace test {

struct FakeLoginItem {
  fw::Result<void> set_result = fw::Result<void>();
  fw::Result<std::string> status_result = std::string("notdetermined");
  std::vector<bool> set_calls;

  host::LoginItemControl control() {
    return {[this](bool enabled) -> fw::Result<void> {
              set_calls.push_back(enabled);
              return set_result;
            },
            [this]() -> fw::Result<std::string> { return status_result; }};
  }
};

struct Emitted {
  std::string event;
  fw::Json payload;
  std::vector<std::string> main_ops;  // what had happened to "main" when it was emitted
};

struct ShellApp {
  // Stands in for the toolkit's windows while this application lives, so the
  // title-bar module can be set up on the in-memory windows.
  os::sim::SimNativeWindows windows;
  FakeLoginItem login_item;
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;
  std::mutex emitted_mutex;  // guards emitted: events may come from timers
  std::vector<Emitted> emitted;

  explicit ShellApp(fw::Config config = host::build_app_config()) {
    host::IS_RECORDING = false;
    host::PENDING_HIDE_ON_FULLSCREEN_EXIT = false;
    host::FULLSCREEN_APP_HANDLE.clear_for_tests();
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::AppBuilder builder;
    builder.on_window_event(host::on_window_event);
    builder.on_menu_event(host::make_menu_event_handler(login_item.control()));
    auto built = builder.build(std::move(config), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    app->events().set_observer([this](const std::string*, const std::string& event, const fw::Json& payload) {
      std::lock_guard lock(emitted_mutex);
      auto* main = backend->window("main");
      emitted.push_back({event, payload, main ? main->ops : std::vector<std::string>{}});
    });
  }
  ~ShellApp() { host::FULLSCREEN_APP_HANDLE.clear_for_tests(); }

  fw::MockWindow& main() { return *backend->window("main"); }
  void* main_handle() { return backend->native_handle("main"); }
  std::vector<std::string> events() {
    std::lock_guard lock(emitted_mutex);
    std::vector<std::string> names;
    for (const auto& e : emitted) names.push_back(e.event);
    return names;
  }
};

}  // namespace test
