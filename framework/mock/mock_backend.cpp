#include "framework/mock/mock_backend.h"

#include <cstdlib>
#include <future>

namespace fw {

void MockBackend::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  wake_.notify_all();
}

void MockBackend::on_wrong_thread(const char*) const { std::abort(); }

std::function<void()> MockBackend::take_until(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(mutex_);
  if (!wake_.wait_until(lock, until, [this] { return !queue_.empty(); })) return {};
  auto task = std::move(queue_.front());
  queue_.pop_front();
  return task;
}

int MockBackend::drain(std::chrono::milliseconds wait_for_more) {
  int ran = 0;
  while (auto task = take_until(std::chrono::steady_clock::now() + wait_for_more)) {
    task();
    ++ran;
  }
  return ran;
}

int MockBackend::run_for(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  int ran = 0;
  while (std::chrono::steady_clock::now() < end) {
    auto task = take_until(end);
    if (!task) break;
    task();
    ++ran;
  }
  return ran;
}

base::Result<void> MockBackend::do_create_window(const WindowSpec& spec, std::string_view url) {
  if (windows_.count(spec.label)) return base::Error{"a window with label `" + spec.label + "` already exists"};
  MockWindow window;
  window.spec = spec;
  window.url = std::string(url);
  window.visible = spec.visible;
  window.size = Size{spec.width, spec.height};
  window.x = spec.x.value_or(0);
  window.y = spec.y.value_or(0);
  window.always_on_top = spec.always_on_top;
  windows_.emplace(spec.label, std::move(window));
  if (delegate_) delegate_->on_page_started(spec.label);
  return {};
}

std::vector<std::string> MockBackend::do_window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, w] : windows_) labels.push_back(label);
  return labels;
}

void MockBackend::do_destroy_window(const std::string& label) {
  if (!windows_.erase(label)) return;
  if (delegate_) {
    WindowEvent event{label, WindowEventKind::Destroyed};
    delegate_->on_window_event(event);
  }
}

void MockBackend::do_eval(const std::string& label, const std::string& script) {
  if (auto* w = window(label)) w->scripts.push_back(script);
}

MockWindow* MockBackend::window(const std::string& label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : &it->second;
}

namespace {
base::Error no_window(const std::string& label) { return base::Error{"window not found: " + label}; }
}  // namespace

base::Result<void> MockBackend::do_show(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ops.push_back("show");
  w->visible = true;
  return {};
}
base::Result<void> MockBackend::do_hide(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ops.push_back("hide");
  w->visible = false;
  return {};
}
base::Result<void> MockBackend::do_focus(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ops.push_back("focus");
  w->focused = true;
  return {};
}
base::Result<void> MockBackend::do_unminimize(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ops.push_back("unminimize");
  w->minimized = false;
  return {};
}
base::Result<void> MockBackend::do_minimize(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ops.push_back("minimize");
  w->minimized = true;
  return {};
}
base::Result<Monitor> MockBackend::do_primary_monitor() const {
  if (!monitor) return base::Error{"no primary monitor"};
  return *monitor;
}
base::Result<Frame> MockBackend::do_outer_frame(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return Frame{it->second.x, it->second.y, it->second.size.width, it->second.size.height};
}
base::Result<void> MockBackend::do_set_position(const std::string& label, double x, double y) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->x = x;
  w->y = y;
  return {};
}
base::Result<void> MockBackend::do_set_always_on_top(const std::string& label, bool on) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->always_on_top = on;
  return {};
}
base::Result<void> MockBackend::do_float_above_all(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->floating = true;
  return {};
}
base::Result<void> MockBackend::do_order_front(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ops.push_back("order_front");
  return {};
}
base::Result<void> MockBackend::do_set_ignore_cursor_events(const std::string& label, bool ignore) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->ignores_cursor = ignore;
  return {};
}
base::Result<void> MockBackend::do_set_size(const std::string& label, Size size) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->size = size;
  return {};
}
base::Result<Size> MockBackend::do_inner_size(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return it->second.size;
}
base::Result<bool> MockBackend::do_is_visible(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return it->second.visible;
}
base::Result<bool> MockBackend::do_is_fullscreen(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return it->second.fullscreen;
}
base::Result<void> MockBackend::do_set_fullscreen(const std::string& label, bool on) {
  auto* w = window(label);
  if (!w) return no_window(label);
  bool changed = w->fullscreen != on;
  w->ops.push_back(on ? "fullscreen" : "unfullscreen");
  w->fullscreen = on;
  if (changed && delegate_) {
    WindowEvent event{label, WindowEventKind::FullscreenChanged};
    event.fullscreen = on;
    delegate_->on_window_event(event);
  }
  return {};
}

base::Result<void> MockBackend::do_maximize(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->maximized = true;
  return {};
}
base::Result<void> MockBackend::do_unmaximize(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->maximized = false;
  return {};
}
base::Result<bool> MockBackend::do_is_maximized(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return it->second.maximized;
}
base::Result<bool> MockBackend::do_is_minimized(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return it->second.minimized;
}
base::Result<bool> MockBackend::do_is_focused(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return no_window(label);
  return it->second.focused;
}
base::Result<void> MockBackend::do_request_close_window(const std::string& label) {
  if (!window(label)) return no_window(label);
  request_close(label);
  return {};
}
base::Result<void> MockBackend::do_start_dragging(const std::string& label) {
  auto* w = window(label);
  if (!w) return no_window(label);
  ++w->drags;
  return {};
}

void* MockBackend::do_native_handle(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : const_cast<MockWindow*>(&it->second);
}

std::string MockBackend::do_page_uri(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? std::string() : it->second.url;
}

int MockBackend::run() {
  post([this] {
    if (delegate_) delegate_->on_loop_ready();
  });
  while (!exiting_) drain(std::chrono::milliseconds(10));
  return exit_code_;
}

void MockBackend::exit(int code) {
  exit_code_ = code;
  exiting_ = true;
}

void MockBackend::terminate(int code) {
  terminated_ = code;
  exit(code);
}

base::Result<void> MockBackend::do_set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) {
  auto* w = window(label);
  if (!w) return no_window(label);
  w->menu = menus;
  return {};
}

base::Result<void> MockBackend::do_create_tray(const TraySpec& spec) {
  if (trays_.count(spec.id)) return base::Error{"a tray with id `" + spec.id + "` already exists"};
  trays_.emplace(spec.id, spec);
  return {};
}

std::vector<MenuItem>* MockBackend::menu_items(const MenuOwner& owner) {
  if (owner.kind == MenuOwner::Kind::Window) {
    auto* w = window(owner.name);
    return w ? &w->menu : nullptr;
  }
  auto it = trays_.find(owner.name);
  return it == trays_.end() ? nullptr : &it->second.menu;
}

const std::vector<MenuItem>* MockBackend::menu(const MenuOwner& owner) const {
  return const_cast<MockBackend*>(this)->menu_items(owner);
}

namespace {
base::Error no_item(const std::string& id) { return base::Error{"menu item not found: " + id}; }
}  // namespace

base::Result<void> MockBackend::do_set_menu_item_text(const MenuOwner& owner, const std::string& id,
                                                      const std::string& text) {
  auto* items = menu_items(owner);
  MenuItem* item = items ? find_menu_item(*items, id) : nullptr;
  if (!item) return no_item(id);
  item->text = text;
  return {};
}

base::Result<void> MockBackend::do_set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) {
  auto* items = menu_items(owner);
  MenuItem* item = items ? find_menu_item(*items, id) : nullptr;
  if (!item || item->kind != MenuItemKind::Check) return no_item(id);
  item->checked = checked;
  return {};
}

base::Result<bool> MockBackend::do_menu_item_checked(const MenuOwner& owner, const std::string& id) const {
  const auto* items = menu(owner);
  const MenuItem* item = items ? find_menu_item(*items, id) : nullptr;
  if (!item || item->kind != MenuItemKind::Check) return no_item(id);
  return item->checked;
}

void MockBackend::act(const std::string& label, const MenuItem& item) {
  if (item.kind == MenuItemKind::Standard) {
    standard_actions_.push_back(item.action);
    if (item.action == StandardAction::Quit) {
      if (delegate_)
        delegate_->on_quit_requested(0);
      else
        exit(0);
    }
    if (item.action == StandardAction::Hide && !label.empty()) (void)hide(label);
    return;
  }
  if (!item.id.empty() && delegate_) delegate_->on_menu_event(item.id);
}

bool MockBackend::click(const MenuOwner& owner, const std::string& id) {
  auto* items = menu_items(owner);
  MenuItem* item = items ? find_menu_item(*items, id) : nullptr;
  if (!item || !item->enabled || item->kind == MenuItemKind::Submenu) return false;
  if (item->kind == MenuItemKind::Check) item->checked = !item->checked;
  act(owner.kind == MenuOwner::Kind::Window ? owner.name : std::string(), MenuItem(*item));
  return true;
}

namespace {
const MenuItem* find_standard(const std::vector<MenuItem>& items, StandardAction action) {
  for (const auto& item : items) {
    if (item.kind == MenuItemKind::Standard && item.action == action) return &item;
    if (const auto* found = find_standard(item.items, action)) return found;
  }
  return nullptr;
}

const MenuItem* find_shortcut(const std::vector<MenuItem>& items, const Accelerator& keys) {
  for (const auto& item : items) {
    if (!item.enabled) continue;
    if (!item.accelerator.empty()) {
      auto parsed = parse_accelerator(item.accelerator);
      if (parsed && *parsed == keys) return &item;
    }
    if (const auto* found = find_shortcut(item.items, keys)) return found;
  }
  return nullptr;
}
}  // namespace

bool MockBackend::click_standard(const std::string& label, StandardAction action) {
  auto* w = window(label);
  const MenuItem* item = w ? find_standard(w->menu, action) : nullptr;
  if (!item) return false;
  act(label, MenuItem(*item));
  return true;
}

bool MockBackend::press(const std::string& label, const std::string& keys) {
  auto* w = window(label);
  auto parsed = parse_accelerator(keys);
  if (!w || !parsed) return false;
  const MenuItem* item = find_shortcut(w->menu, *parsed);
  if (!item || (item->kind == MenuItemKind::Standard && is_editing_action(item->action))) return false;
  if (item->kind == MenuItemKind::Standard) {
    act(label, MenuItem(*item));
    return true;
  }
  return click(MenuOwner::window(label), item->id);
}

base::Result<base::Json> MockBackend::send(const std::string& label, const std::string& message,
                                           std::chrono::milliseconds timeout) {
  auto promise = std::make_shared<std::promise<base::Result<base::Json>>>();
  auto future = promise->get_future();
  auto answered = std::make_shared<std::atomic<bool>>(false);
  Reply reply = [promise, answered](base::Result<base::Json> result) {
    if (!answered->exchange(true)) promise->set_value(std::move(result));
  };
  delegate_->on_message(label, page_uri(label), kToken, message, reply);
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    if (std::chrono::steady_clock::now() > deadline) return base::Error{"no reply within the timeout"};
    run_for(std::chrono::milliseconds(5));
  }
  return future.get();
}

std::string MockBackend::message(const std::string& cmd, const base::Json& args) const {
  return base::dump_json(base::Json{{"t", kToken}, {"cmd", cmd}, {"args", args}});
}

void MockBackend::set_page_uri(const std::string& label, std::string uri) {
  if (auto* w = window(label)) w->url = std::move(uri);
}

void MockBackend::start_page(const std::string& label) {
  if (delegate_) delegate_->on_page_started(label);
}

void MockBackend::request_close(const std::string& label, bool* prevented) {
  WindowEvent event{label, WindowEventKind::CloseRequested};
  if (delegate_) delegate_->on_window_event(event);
  if (prevented) *prevented = *event.prevent_close;
  if (!*event.prevent_close) destroy_window(label);
}

}  // namespace fw

namespace fw {

void MockBackend::deliver(WindowEvent& event) {
  if (delegate_) delegate_->on_window_event(event);
}

}  // namespace fw
