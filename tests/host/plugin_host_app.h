// The application as start-up builds it, on the in-memory backend, with the
// platform plugins the pages' permissions govern (the desktop's opener
// replaced by a recorder), in a throwaway home whose folders the test can name.
#pragma once

#include <cstdlib>
#include <memory>

#include "framework/app/app.h"
#include "framework/mock/mock_backend.h"
#include "framework/plugins/fs/fs_plugin.h"
#include "framework/plugins/http/http_plugin.h"
#include "framework/plugins/opener/opener_plugin.h"
#include "framework/plugins/process/process_plugin.h"
#include "framework/plugins/shell/shell_plugin.h"
#include "host/commands/dispatcher.h"
#include "host/lib/base_directories.h"
#include "host/manifest/app_config.h"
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

struct PluginHostApp {
  Home home;  // first: the configuration reads the folders
  fw::App* handle = nullptr;
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;
  std::vector<std::string> opened, revealed;

  PluginHostApp() {
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::SystemOpener opener{[this](const std::string& target) -> fw::Result<void> {
                              opened.push_back(target);
                              return {};
                            },
                            [this](const std::string& path) -> fw::Result<void> {
                              revealed.push_back(path);
                              return {};
                            }};
    fw::AppBuilder builder;
    builder.base_directories(host::base_directories());
    builder.plugin(fw::make_fs_plugin());
    builder.plugin(fw::make_http_plugin());
    builder.plugin(fw::make_opener_plugin(opener));
    builder.plugin(fw::make_shell_plugin(opener));
    builder.plugin(fw::make_process_plugin());
    builder.invoke_handler(host::make_dispatcher(&handle));
    auto built = builder.build(host::build_app_config(), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    handle = app.get();
  }

  // Opens a window with the app's page (or the given one) if it is not open.
  void window(const std::string& label, const std::string& uri = "app://localhost/index.html") {
    if (!app->has_window(label)) {
      fw::WindowSpec spec;
      spec.label = label;
      (void)app->create_window(spec);
    }
    backend->set_page_uri(label, uri);
  }

  fw::Result<fw::Json> call(const std::string& label, const std::string& command,
                            const fw::Json& args = fw::Json::object()) {
    return backend->send(label, backend->message(command, args), std::chrono::seconds(10));
  }
};

// "!text" for a refusal, the dumped JSON value otherwise.
inline std::string outcome(const fw::Result<fw::Json>& result) {
  return result ? fw::dump_json(result.value()) : "!" + result.error();
}

}  // namespace testing_support
