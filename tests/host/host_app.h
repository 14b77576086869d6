// The application as the host builds it, on the in-memory backend: for tests
// that call commands the way a page does.
#pragma once

#include <memory>
#include <stdexcept>

#include "framework/mock/mock_backend.h"
#include "host/commands/dispatcher.h"
#include "host/manifest/app_config.h"

namespace testing_support {

struct HostApp {
  fw::App* handle = nullptr;
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;
  HostApp() {
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::AppBuilder builder;
    builder.invoke_handler(host::make_dispatcher(&handle));
    auto built = builder.build(host::build_app_config(), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    handle = app.get();
  }
  // Calls a command from the main window and waits for its answer.
  fw::Result<fw::Json> call(const std::string& command, const fw::Json& args = fw::Json::object()) {
    return backend->send("main", backend->message(command, args));
  }
};

}  // namespace testing_support
