// An application on the in-memory backend with plugins of the test's
// choosing, every plugin command granted to the windows "main" and "other"
// (not "popup"), and the scopes the test gives.
#pragma once

#include <memory>
#include <vector>

#include "framework/app/app.h"
#include "framework/mock/mock_backend.h"
#include "framework/plugins/app/app_plugin.h"
#include "framework/plugins/event/event_plugin.h"
#include "framework/plugins/path/path_plugin.h"
#include "framework/plugins/resources/resources_plugin.h"
#include "framework/plugins/window/window_plugin.h"

namespace test {

struct Scopes {
  std::map<std::string, base::Json> global;  // plugin -> entries
  std::map<int, base::Json> command;         // scope number -> entries
  std::map<std::string, int> scoped;         // command -> the scope its grant carries
};

inline base::Json paths(std::initializer_list<std::string> patterns) {
  base::Json entries = base::Json::array();
  for (const auto& pattern : patterns) entries.push_back({{"path", pattern}});
  return entries;
}
inline base::Json urls(std::initializer_list<std::string> patterns) {
  base::Json entries = base::Json::array();
  for (const auto& pattern : patterns) entries.push_back({{"url", pattern}});
  return entries;
}

struct PluginApp {
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;

  explicit PluginApp(std::vector<std::unique_ptr<fw::Plugin>> plugins, const Scopes& scopes = {},
                     fw::BaseDirectories directories = {}) {
    fw::CommandTable names;
    for (auto make : {fw::make_app_plugin, fw::make_event_plugin, fw::make_path_plugin, fw::make_window_plugin,
                      fw::make_resources_plugin})
      make()->register_commands(names);
    for (auto& plugin : plugins) plugin->register_commands(names);

    fw::Config config;
    config.package = {"Test", "1.2.3", "com.example.test", "test", "", ""};
    fw::WindowSpec main;
    main.label = "main";
    config.windows = {main};
    fw::Capability capability;
    capability.windows = {"main", "other"};
    for (const auto& name : names.names()) {
      auto scoped = scopes.scoped.find(name);
      capability.grants.push_back({name, scoped == scopes.scoped.end() ? std::nullopt : std::optional(scoped->second)});
    }
    config.acl.capabilities.push_back(capability);
    config.acl.global_scopes = scopes.global;
    config.acl.command_scopes = scopes.command;

    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::AppBuilder builder;
    builder.base_directories(std::move(directories));
    for (auto& plugin : plugins) builder.plugin(std::move(plugin));
    auto built = builder.build(std::move(config), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    for (const char* label : {"other", "popup"}) {
      fw::WindowSpec spec;
      spec.label = label;
      (void)app->create_window(spec);
    }
  }

  base::Result<base::Json> call(const std::string& window, const std::string& command, const base::Json& args = {},
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return backend->send(window, backend->message(command, args.is_null() ? base::Json::object() : args), timeout);
  }
};

// "!text" for a refusal, the dumped JSON value otherwise: one comparable string per outcome.
inline std::string outcome(const base::Result<base::Json>& result) {
  return result ? base::dump_json(result.value()) : "!" + result.error();
}

}  // namespace test
