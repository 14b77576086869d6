#include "framework/app/app.h"

#include "base/log.h"
#include "framework/app/bridge_script.h"
#include "framework/plugins/app/app_plugin.h"
#include "framework/plugins/event/event_plugin.h"
#include "framework/plugins/path/path_plugin.h"
#include "framework/plugins/resources/resources_plugin.h"
#include "framework/plugins/window/window_plugin.h"

namespace fw {

AppBuilder& AppBuilder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}
AppBuilder& AppBuilder::invoke_handler(InvokeHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}
AppBuilder& AppBuilder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}
AppBuilder& AppBuilder::on_window_event(WindowEventHandler handler) {
  window_handlers_.push_back(std::move(handler));
  return *this;
}
AppBuilder& AppBuilder::on_menu_event(MenuEventHandler handler) {
  menu_handlers_.push_back(std::move(handler));
  return *this;
}
AppBuilder& AppBuilder::on_download(DownloadHandler handler) {
  download_handler_ = std::move(handler);
  return *this;
}
AppBuilder& AppBuilder::base_directories(BaseDirectories directories) {
  base_directories_ = std::move(directories);
  return *this;
}

base::Result<std::unique_ptr<App>> AppBuilder::build(Config config, std::unique_ptr<Backend> backend) {
  std::unique_ptr<App> app(new App(std::move(config), std::move(backend)));
  app->setup_ = std::move(setup_);
  app->window_handlers_ = std::move(window_handlers_);
  app->menu_handlers_ = std::move(menu_handlers_);
  app->download_handler_ = std::move(download_handler_);
  app->base_directories_ = std::move(base_directories_);
  app->plugins_.push_back(make_app_plugin());
  app->plugins_.push_back(make_event_plugin());
  app->plugins_.push_back(make_path_plugin());
  app->plugins_.push_back(make_window_plugin());
  app->plugins_.push_back(make_resources_plugin());
  for (auto& plugin : plugins_) app->plugins_.push_back(std::move(plugin));

  OriginPolicy policy;
  policy.app = Origin{app->config_.asset_scheme, "localhost", -1};
  if (app->config_.dev_url) policy.dev = parse_origin(*app->config_.dev_url);
  BridgeHooks hooks;
  App* raw = app.get();
  hooks.page_ready = [raw](const std::string& label) { raw->events_->page_ready(label); };
  app->bridge_ = std::make_unique<Bridge>(*app, policy, app->config_.acl, app->plugin_commands_,
                                          std::move(invoke_handler_), std::move(hooks), *app->runtime_);

  for (auto& plugin : app->plugins_) plugin->register_commands(app->plugin_commands_);
  // The configured windows request their pages before the plugins start: a web
  // process takes far longer to start than the plugins do, so the two overlap.
  // Nothing a page sends is handled before the main loop runs, when every plugin
  // is ready. Windows are shown only then, so a launch that ends here (a second
  // instance handing over, a failed migration) never shows one.
  for (WindowSpec spec : app->config_.windows) {
    spec.visible = false;
    auto created = app->create_window(spec);
    if (!created) return base::Error{created.error()};
  }
  for (auto& plugin : app->plugins_) {
    auto status = plugin->init(*app);
    if (!status) return base::Error{"plugin " + plugin->name() + ": " + status.error()};
  }
  for (const auto& spec : app->config_.windows) {
    if (!spec.visible) continue;
    auto shown = app->backend_->show(spec.label);
    if (!shown) return base::Error{shown.error()};
  }
  return app;
}

App::App(Config config, std::unique_ptr<Backend> backend) : config_(std::move(config)), backend_(std::move(backend)) {
  runtime_ = std::make_unique<Runtime>(*backend_);
  events_ = std::make_unique<EventHub>(
      *backend_, config_.page_bridge.global,
      [this](const std::string& label, const std::string& script) { backend_->eval(label, script); });
  static const AssetTable kEmpty{nullptr, 0, nullptr};
  assets_ = std::make_unique<AssetStore>(config_.assets ? *config_.assets : kEmpty);
  backend_->set_delegate(this);
  backend_->set_bridge_script(bridge_script_template(config_.page_bridge), config_.page_bridge.handler);
  backend_->set_content_security_policy(config_.content_security_policy);
  backend_->set_asset_scheme(config_.asset_scheme);
}

App::~App() {
  // Threads of the plugins' own post to the main loop and use the runtime:
  // they end while both are still there.
  for (auto plugin = plugins_.rbegin(); plugin != plugins_.rend(); ++plugin) (*plugin)->stop(*this);
  // Open resources may keep transfers waiting on a reader: end them, then
  // stop the workers, which may still hold replies that post to the backend.
  resources_.close_everything();
  runtime_.reset();
  backend_->set_delegate(nullptr);
}

base::Result<std::string> App::base_directory(BaseDirectory directory) const {
  std::optional<std::string> path;
  if (base_directories_) path = base_directories_(directory);
  if (!path || path->empty()) return base::Error{"unknown path"};
  return *path;
}

base::Result<void> App::create_window(const WindowSpec& spec) {
  if (backend_->has_window(spec.label)) return base::Error{"a window with label `" + spec.label + "` already exists"};
  std::string url;
  if (spec.url.find("://") != std::string::npos) {
    url = spec.url;
  } else {
    std::string page = spec.url.empty() ? "index.html" : spec.url;
    if (!page.empty() && page[0] == '/') page.erase(0, 1);
    std::string base =
        (config_.dev_url && config_.load_from_dev_url) ? *config_.dev_url : config_.asset_scheme + "://localhost/";
    if (base.back() != '/') base += '/';
    url = base + page;
  }
  events_->window_opened(spec.label);
  auto created = backend_->create_window(spec, url);
  if (!created) events_->window_closed(spec.label);
  return created;
}

void App::close_window(const std::string& label) {
  if (!backend_->has_window(label)) return;
  backend_->destroy_window(label);
}

base::Result<void> App::set_window_menu(const std::string& label, std::vector<MenuItem> menus) {
  auto checked = check_menu(menus);
  if (!checked) return checked;
  return backend_->set_window_menu(label, menus);
}

base::Result<std::string> App::add_tray(TraySpec tray) {
  auto checked = check_menu(tray.menu);
  if (!checked) return base::Error{checked.error()};
  // Derived from the identifier rather than random: desktops remember a tray
  // icon's placement by its id.
  if (tray.id.empty()) tray.id = config_.package.identifier + "-tray-" + std::to_string(trays_created_ + 1);
  auto created = backend_->create_tray(tray);
  if (!created) return base::Error{created.error()};
  ++trays_created_;
  return tray.id;
}

void App::dispatch_menu_event(const std::string& id) {
  for (auto& handler : menu_handlers_) handler(*this, id);
}

void App::on_download(const std::string& label, const std::string& suggested_name, DownloadAnswer answer) {
  if (!download_handler_) return answer(std::nullopt);
  download_handler_(*this, label, suggested_name, std::move(answer));
}

int App::run(RunEventHandler handler) {
  run_handler_ = std::move(handler);
  int code = backend_->run();
  if (run_handler_) {
    RunEvent event{RunEventKind::Exit, code};
    run_handler_(*this, event);
  }
  return code;
}

void App::quit(int code) {
  if (!run_handler_) return backend_->exit(code);
  RunEvent event{RunEventKind::QuitRequested, code};
  run_handler_(*this, event);
}

void App::request_exit(int code) {
  if (on_exit_requested(code)) backend_->exit(code);
}

void App::restart() {
  restart_requested_ = true;
  backend_->exit(0);
}

void App::reopen() {
  if (!run_handler_) return;
  RunEvent event{RunEventKind::Reopen};
  for (const auto& label : backend_->window_labels()) {
    auto visible = backend_->is_visible(label);
    if (visible && *visible) event.has_visible_windows = true;
  }
  run_handler_(*this, event);
}

void App::on_message(const std::string& label, std::string_view page_uri, std::string_view expected_token,
                     std::string_view message, const Reply& reply) {
  bridge_->handle(label, page_uri, expected_token, message, reply);
}

void App::on_page_started(const std::string& label) {
  events_->page_started(label);
  resources_.close_all(label);
}

void App::on_window_event(WindowEvent& event) {
  // What the user dropped is theirs to hand to this window's file commands.
  if (event.kind == WindowEventKind::DragDrop)
    for (const auto& path : event.paths) path_grants_.grant(event.label, path, true);
  for (auto& handler : window_handlers_) handler(*this, event);
  for (auto& plugin : plugins_) plugin->on_window_event(*this, event);
  if (event.kind == WindowEventKind::Destroyed) {
    events_->window_closed(event.label);
    resources_.close_all(event.label);
    path_grants_.forget(event.label);
  }
}

base::Result<AssetResponse> App::on_asset_request(std::string_view path) { return assets_->serve(path); }

void App::on_loop_ready() {
  if (setup_) {
    auto status = setup_(*this);
    if (!status) {
      base::log_err("Failed to setup app: " + status.error());
      backend_->exit(101);
      return;
    }
  }
  if (run_handler_) {
    RunEvent event{RunEventKind::Ready};
    run_handler_(*this, event);
  }
}

bool App::on_exit_requested(int code) {
  if (!run_handler_) return true;
  RunEvent event{RunEventKind::ExitRequested, code};
  run_handler_(*this, event);
  return !*event.prevent_exit;
}

}  // namespace fw
