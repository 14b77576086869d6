// The application object: configuration, windows by label, plugins, managed
// state, events, the runtime and the bridge, over one backend.
//
// Threads: create_window, window operations and handlers run on the main
// thread. emit/emit_to, state() and runtime() may be used from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/backend.h"
#include "framework/app/base_dirs.h"
#include "framework/app/config.h"
#include "framework/app/menu.h"
#include "framework/app/menu_item_handle.h"
#include "framework/app/plugin.h"
#include "framework/app/resources.h"
#include "framework/app/state_store.h"
#include "framework/assets/asset_store.h"
#include "framework/bridge/bridge.h"
#include "framework/events/event_hub.h"
#include "framework/runtime/runtime.h"
#include "framework/scope/path_grants.h"

namespace fw {

class App;

using SetupHook = std::function<base::Result<void>(App&)>;
using WindowEventHandler = std::function<void(App&, WindowEvent&)>;
using MenuEventHandler = std::function<void(App&, const std::string& id)>;
using RunEventHandler = std::function<void(App&, RunEvent&)>;
// Decides where a page's download goes (see BackendDelegate::on_download).
using DownloadHandler =
    std::function<void(App&, const std::string& label, const std::string& suggested_name, DownloadAnswer answer)>;

class AppBuilder {
 public:
  AppBuilder& plugin(std::unique_ptr<Plugin> plugin);
  AppBuilder& invoke_handler(InvokeHandler handler);
  AppBuilder& setup(SetupHook hook);
  AppBuilder& on_window_event(WindowEventHandler handler);
  AppBuilder& on_menu_event(MenuEventHandler handler);
  // Without one, every download the pages start is cancelled.
  AppBuilder& on_download(DownloadHandler handler);
  // Where the well-known folders are (the file and path plugins resolve names with it).
  AppBuilder& base_directories(BaseDirectories directories);
  // Creates the configured windows hidden (their pages are requested at
  // once), initialises the framework's own plugins (app, event, path, window,
  // resources), then the registered ones in order, and shows the windows
  // configured visible.
  base::Result<std::unique_ptr<App>> build(Config config, std::unique_ptr<Backend> backend);

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  InvokeHandler invoke_handler_;
  SetupHook setup_;
  std::vector<WindowEventHandler> window_handlers_;
  std::vector<MenuEventHandler> menu_handlers_;
  DownloadHandler download_handler_;
  BaseDirectories base_directories_;
};

class App final : private BackendDelegate {
 public:
  ~App() override;

  const Config& config() const { return config_; }
  Runtime& runtime() { return *runtime_; }
  StateStore& state() { return state_; }
  Backend& backend() { return *backend_; }
  const CommandTable& plugin_commands() const { return plugin_commands_; }

  void emit(std::string event, base::Json payload = nullptr) { events_->emit(std::move(event), std::move(payload)); }
  void emit_to(std::string label, std::string event, base::Json payload = nullptr) {
    events_->emit_to(std::move(label), std::move(event), std::move(payload));
  }
  EventHub& events() { return *events_; }
  ResourceTable& resources() { return resources_; }
  PathGrants& path_grants() { return path_grants_; }
  // "unknown path" when the application named no such folder.
  base::Result<std::string> base_directory(BaseDirectory directory) const;

  // Fails when a live window already has the label.
  base::Result<void> create_window(const WindowSpec& spec);
  bool has_window(const std::string& label) const { return backend_->has_window(label); }
  void close_window(const std::string& label);

  // Menus (main thread). A window's menu bar, replacing its earlier one.
  base::Result<void> set_window_menu(const std::string& label, std::vector<MenuItem> menus);
  // A tray icon with its menu; answers its id, generated when the spec has none.
  base::Result<std::string> add_tray(TraySpec tray);
  // One item of a menu that was built, to change it later.
  MenuItemHandle menu_item(MenuOwner owner, std::string id) {
    return MenuItemHandle(*this, std::move(owner), std::move(id));
  }
  // Delivers a menu or tray click to the menu-event handlers (main thread).
  void dispatch_menu_event(const std::string& id);

  // Runs the loop; the handler sees Ready, ExitRequested and Exit. Returns the exit code.
  int run(RunEventHandler handler);
  // Ends the process's loop at once with code, no veto.
  void exit(int code) { backend_->exit(code); }
  // The user's Quit (a menu or tray item): the run-event handler sees
  // QuitRequested and ends the loop itself once it is ready; without a
  // handler the loop ends at once.
  void quit(int code);
  // An exit request raised inside the framework: the run-event handler may veto it.
  void request_exit(int code);
  // Ends the loop (code 0, no veto) so that the process starts itself again;
  // the caller of run() relaunches once the application is torn down.
  void restart();
  bool restart_requested() const { return restart_requested_; }
  // Ends the process at once with code (Backend::terminate): no veto, no unwinding.
  void terminate(int code) { backend_->terminate(code); }
  // The desktop asks to bring the application back: the run-event handler sees
  // Reopen with whether any window is visible.
  void reopen();

  // What the ACL grants a page of this window and origin for a plugin command:
  // application commands that act for the page (an upload to an address it
  // names) hold themselves to the same scopes as the plugin would.
  base::Result<Scopes> plugin_scopes(const std::string& window_label, const Origin& origin,
                                     const std::string& command) const {
    return bridge_->plugin_scopes(window_label, origin, command);
  }

  // Handles one bridge message as the backend would (tests and tools use it).
  void handle_message(const std::string& label, std::string_view page_uri, std::string_view expected_token,
                      std::string_view message, const Reply& reply) {
    on_message(label, page_uri, expected_token, message, reply);
  }

 private:
  friend class AppBuilder;
  App(Config config, std::unique_ptr<Backend> backend);

  void on_message(const std::string& label, std::string_view page_uri, std::string_view expected_token,
                  std::string_view message, const Reply& reply) override;
  void on_page_started(const std::string& label) override;
  void on_window_event(WindowEvent& event) override;
  base::Result<AssetResponse> on_asset_request(std::string_view path) override;
  void on_loop_ready() override;
  bool on_exit_requested(int code) override;
  void on_quit_requested(int code) override { quit(code); }
  void on_menu_event(const std::string& id) override { dispatch_menu_event(id); }
  void on_download(const std::string& label, const std::string& suggested_name, DownloadAnswer answer) override;

  Config config_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Runtime> runtime_;
  StateStore state_;
  std::unique_ptr<EventHub> events_;
  std::unique_ptr<AssetStore> assets_;
  CommandTable plugin_commands_;
  ResourceTable resources_;
  PathGrants path_grants_;
  BaseDirectories base_directories_;
  bool restart_requested_ = false;
  std::unique_ptr<Bridge> bridge_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupHook setup_;
  std::vector<WindowEventHandler> window_handlers_;
  std::vector<MenuEventHandler> menu_handlers_;
  DownloadHandler download_handler_;
  RunEventHandler run_handler_;
  int trays_created_ = 0;
};

}  // namespace fw
