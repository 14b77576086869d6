#include "host/cursor/cursor_tracking.h"

#include <chrono>
#include <system_error>

#include "base/log.h"
#include "contract/host_events.h"
#include "host/commands/command_entry.h"
#include "os/pointer.h"

namespace host::cursor {
namespace {

constexpr auto kPeriod = std::chrono::milliseconds(16);
constexpr char kOverlay[] = "overlay";

class CursorTrackingPlugin final : public fw::Plugin {
 public:
  ~CursorTrackingPlugin() override {
    if (tracker_) tracker_->shut_down();
  }
  std::string name() const override { return "cursor-tracking"; }
  void register_commands(fw::CommandTable&) override {}
  base::Result<void> init(fw::App& app) override {
    tracker_ = std::make_shared<CursorTracker>(app);
    app.state().manage(tracker_);
    return {};
  }
  // The thread posts through the runtime: it ends before the runtime does.
  void stop(fw::App&) override {
    if (tracker_) tracker_->shut_down();
  }
  void on_window_event(fw::App&, const fw::WindowEvent& event) override {
    if (event.kind == fw::WindowEventKind::Destroyed && event.label == kOverlay && tracker_) tracker_->stop();
  }

 private:
  std::shared_ptr<CursorTracker> tracker_;
};

base::Result<base::Json> with_tracker(const fw::CallInfo& call, void (CursorTracker::*action)()) {
  if (auto tracker = cursor_tracker(*call.app)) ((*tracker).*action)();
  return base::Json(nullptr);
}

}  // namespace

void CursorTracker::start() {
  std::lock_guard lock(thread_mutex_);
  if (closed_ || active_.exchange(true, std::memory_order_acq_rel)) return;
  const uint64_t generation = generation_.fetch_add(1, std::memory_order_acq_rel) + 1;
  // An earlier thread has seen its generation go and ends within a period.
  if (thread_.joinable()) thread_.join();
  try {
    thread_ = std::thread([this, generation] { loop(generation); });
  } catch (const std::system_error& error) {
    // Off again, so that the next start tries anew.
    active_.store(false, std::memory_order_release);
    base::log_err(std::string("[CursorTracking] Could not start the cursor thread: ") + error.what());
  }
}

void CursorTracker::shut_down() {
  std::lock_guard lock(thread_mutex_);
  closed_ = true;
  stop();
  if (thread_.joinable()) thread_.join();
}

void CursorTracker::loop(uint64_t generation) {
  auto pointer = os::pointer();
  while (current(generation)) {
    if (auto at = pointer->position()) {
      // Window lookups belong to the main thread; the position goes there.
      app_.runtime().post_main([app = &app_, at = *at] {
        if (!app->has_window(kOverlay)) return;
        // In the windows' own units, from the primary monitor's corner: left
        // of or above it the numbers are negative.
        fw::Monitor primary;
        if (auto monitor = app->backend().primary_monitor()) primary = *monitor;
        base::Json position = base::Json::object();
        position["x"] = (at.x - primary.x) / primary.scale;
        position["y"] = (at.y - primary.y) / primary.scale;
        app->emit(event::cursor_move, std::move(position));
      });
    }
    std::this_thread::sleep_for(kPeriod);
  }
}

std::shared_ptr<CursorTracker> cursor_tracker(fw::App& app) { return app.state().get<CursorTracker>(); }

std::unique_ptr<fw::Plugin> make_cursor_tracking_plugin() { return std::make_unique<CursorTrackingPlugin>(); }

void register_cursor_commands(fw::CommandTable& table) {
  table.add("start_cursor_tracking", fw::CommandKind::Async,
            command([](const fw::CallInfo& call) { return with_tracker(call, &CursorTracker::start); }));
  table.add("stop_cursor_tracking", fw::CommandKind::Async,
            command([](const fw::CallInfo& call) { return with_tracker(call, &CursorTracker::stop); }));
}

}  // namespace host::cursor
