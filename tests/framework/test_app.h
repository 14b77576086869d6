// An application on the in-memory backend, with windows "main" and "popup"
// and a capability like the real one: plugin commands for "main" only.
#pragma once

#include <memory>

#include "framework/app/app.h"
#include "framework/mock/mock_backend.h"

namespace test {

inline fw::Config test_config() {
  fw::Config config;
  config.package = {"Test", "1.2.3", "com.example.test", "test", "", ""};
  fw::WindowSpec main;
  main.label = "main";
  fw::WindowSpec popup;
  popup.label = "popup";
  popup.url = "popup.html";
  config.windows = {main, popup};
  config.dev_url = "http://localhost:1420/";
  fw::Capability capability;
  capability.windows = {"main"};
  capability.remote = {fw::Origin{"http", "localhost", 1420}};
  for (const char* command : {"plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit",
                              "plugin:event|emit_to", "plugin:app|version"})
    capability.grants.push_back({command, std::nullopt});
  config.acl.capabilities.push_back(capability);
  return config;
}

struct TestApp {
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;

  explicit TestApp(fw::InvokeHandler handler = {}, fw::Config config = test_config())
      : TestApp(builder_with(std::move(handler)), std::move(config)) {}

  // An application with the builder's handlers.
  explicit TestApp(fw::AppBuilder builder, fw::Config config = test_config()) {
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    auto built = builder.build(std::move(config), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
  }

 private:
  static fw::AppBuilder builder_with(fw::InvokeHandler handler) {
    fw::AppBuilder builder;
    if (handler) builder.invoke_handler(std::move(handler));
    return builder;
  }
};

}  // namespace test
