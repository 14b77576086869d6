// Delivers named events with JSON payloads to windows' pages.
//
// emit() and emit_to() never block: they post to the main thread. There a
// window whose page has not said it is ready keeps its events in a bounded
// queue (oldest dropped first) and gets them, in order, once it is ready; a
// ready page gets an event only when it listens to that name. A new page in
// a window (load, reload) starts not ready with no listeners.
//
// Thread ownership: all state below is owned by the main thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/json.h"
#include "framework/runtime/main_loop.h"

namespace fw {

class EventHub {
 public:
  // Runs script in the window's page (main thread only).
  using Deliver = std::function<void(const std::string& label, const std::string& script)>;
  static constexpr std::size_t kQueueLimit = 512;

  // global: the name of the page's host object that receives events.
  EventHub(MainLoop& main, std::string global, Deliver deliver)
      : main_(main), global_(std::move(global)), deliver_(std::move(deliver)) {}

  void emit(std::string event, base::Json payload);
  void emit_to(std::string label, std::string event, base::Json payload);

  // Sees every emit on the emitting thread, before delivery (tracing, tests).
  // target is null for an emit to every window. Set it before events flow.
  using Observer = std::function<void(const std::string* target, const std::string& event, const base::Json& payload)>;
  void set_observer(Observer observer) { observer_ = std::move(observer); }

  // Main thread only.
  void window_opened(const std::string& label);
  void window_closed(const std::string& label);
  void page_started(const std::string& label);  // a new document: not ready, no listeners
  void page_ready(const std::string& label);
  void listen(const std::string& label, const std::string& event);
  void unlisten(const std::string& label, const std::string& event);

  std::string dispatch_script(const std::string& event, const base::Json& payload) const;

 private:
  struct WindowState {
    bool ready = false;
    std::map<std::string, int> listeners;
    std::deque<std::pair<std::string, base::Json>> queued;
  };
  void deliver_now(const std::string& label, WindowState& window, const std::string& event, const base::Json& payload);
  void offer(const std::string& label, WindowState& window, const std::string& event, const base::Json& payload);

  MainLoop& main_;
  // Tasks posted by emit() hold this weakly: one still queued when the hub is
  // destroyed finds it expired and does nothing. Both run on the main thread.
  std::shared_ptr<EventHub*> self_ = std::make_shared<EventHub*>(this);
  std::string global_;
  Deliver deliver_;
  Observer observer_;
  std::unordered_map<std::string, WindowState> windows_;
};

}  // namespace fw
