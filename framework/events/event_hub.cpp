#include "framework/events/event_hub.h"

namespace fw {

std::string EventHub::dispatch_script(const std::string& event, const base::Json& payload) const {
  // Both parts are JSON literals, so nothing from the payload can end the call.
  // The global is the application's own identifier, never page input.
  const std::string host = "window." + global_;
  return host + "&&" + host + ".__dispatch(" + base::dump_json(base::Json(event)) + "," + base::dump_json(payload) +
         ")";
}

void EventHub::emit(std::string event, base::Json payload) {
  if (observer_) observer_(nullptr, event, payload);
  main_.post([self = std::weak_ptr(self_), event = std::move(event), payload = std::move(payload)] {
    auto hub = self.lock();
    if (!hub) return;
    for (auto& [label, window] : (*hub)->windows_) (*hub)->offer(label, window, event, payload);
  });
}

void EventHub::emit_to(std::string label, std::string event, base::Json payload) {
  if (observer_) observer_(&label, event, payload);
  main_.post(
      [self = std::weak_ptr(self_), label = std::move(label), event = std::move(event), payload = std::move(payload)] {
        auto hub = self.lock();
        if (!hub) return;
        auto it = (*hub)->windows_.find(label);
        if (it != (*hub)->windows_.end()) (*hub)->offer(label, it->second, event, payload);
      });
}

void EventHub::offer(const std::string& label, WindowState& window, const std::string& event,
                     const base::Json& payload) {
  if (!window.ready) {
    if (window.queued.size() >= kQueueLimit) window.queued.pop_front();
    window.queued.emplace_back(event, payload);
    return;
  }
  if (window.listeners.count(event)) deliver_now(label, window, event, payload);
}

void EventHub::deliver_now(const std::string& label, WindowState&, const std::string& event,
                           const base::Json& payload) {
  deliver_(label, dispatch_script(event, payload));
}

void EventHub::window_opened(const std::string& label) { windows_[label]; }
void EventHub::window_closed(const std::string& label) { windows_.erase(label); }

void EventHub::page_started(const std::string& label) {
  auto& window = windows_[label];
  window.ready = false;
  window.listeners.clear();
}

void EventHub::page_ready(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  auto& window = it->second;
  window.ready = true;
  auto queued = std::move(window.queued);
  window.queued.clear();
  // The page dispatches to whatever listeners it has by now; events nobody
  // listens to are dropped on its side.
  for (auto& [event, payload] : queued) deliver_now(label, window, event, payload);
}

void EventHub::listen(const std::string& label, const std::string& event) { ++windows_[label].listeners[event]; }

void EventHub::unlisten(const std::string& label, const std::string& event) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  auto l = it->second.listeners.find(event);
  if (l != it->second.listeners.end() && --l->second <= 0) it->second.listeners.erase(l);
}

}  // namespace fw
