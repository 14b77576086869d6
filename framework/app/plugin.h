// A plugin adds commands under "plugin:<name>|" and may set itself up when
// the application is built. Plugins are initialised in registration order;
// a plugin whose init fails stops the build.
#pragma once

#include <string>

#include "base/result.h"
#include "framework/app/window_event.h"
#include "framework/bridge/command_table.h"

namespace fw {

class App;

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string name() const = 0;
  // Register commands with their full names ("plugin:<name>|<command>").
  virtual void register_commands(CommandTable& table) = 0;
  // Called once while the application is built, after every plugin's commands are registered.
  virtual base::Result<void> init(App& app) {
    (void)app;
    return {};
  }
  // Every window event, after the application's own handlers (main thread).
  virtual void on_window_event(App& app, const WindowEvent& event) {
    (void)app;
    (void)event;
  }
  // Called once as the application is torn down, after the loop has ended and
  // before the runtime's workers stop: ends the plugin's own threads, which
  // may still post to the main loop or use the runtime.
  virtual void stop(App& app) { (void)app; }
};

}  // namespace fw
