#include "os/sim/native_windows_sim.h"

#include <atomic>
#include <vector>

namespace os::sim {
namespace {
// Ids are unique across instances: a module that outlives one instance never
// removes another's watch with a stale id.
WatchId next_id() {
  static std::atomic<WatchId> last{0};
  return ++last;
}
}  // namespace

WatchId NativeWindowsSim::intercept_close(void* window, std::function<void()> on_close) {
  WatchId id = next_id();
  watches_[id] = Watch{window, std::move(on_close), {}};
  return id;
}

WatchId NativeWindowsSim::observe_fullscreen(void* window, std::function<void(bool)> on_change) {
  WatchId id = next_id();
  watches_[id] = Watch{window, {}, std::move(on_change)};
  return id;
}

void NativeWindowsSim::remove(WatchId id) { watches_.erase(id); }

void NativeWindowsSim::post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

void NativeWindowsSim::post_after(int delay_ms, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  delayed_.push_back(Delayed{now_ms_ + delay_ms, std::move(fn)});
}

bool NativeWindowsSim::request_close(void* window) {
  // The newest interception answers, as the newest window delegate would.
  for (auto it = watches_.rbegin(); it != watches_.rend(); ++it) {
    if (it->second.window == window && it->second.on_close) {
      auto on_close = it->second.on_close;
      on_close();
      return true;
    }
  }
  return false;
}

void NativeWindowsSim::change_fullscreen(void* window, bool on) {
  fullscreen_[window] = on;
  std::vector<std::function<void(bool)>> observers;
  for (auto& [id, watch] : watches_)
    if (watch.window == window && watch.on_fullscreen) observers.push_back(watch.on_fullscreen);
  for (auto& observer : observers) observer(on);
}

int NativeWindowsSim::run_posted() {
  int ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
          if (it->due_ms <= now_ms_) {
            task = std::move(it->fn);
            delayed_.erase(it);
            break;
          }
        }
      } else {
        task = std::move(queue_.front());
        queue_.pop_front();
      }
    }
    if (!task) return ran;
    task();
    ++ran;
  }
}

int NativeWindowsSim::advance(int ms) {
  {
    std::lock_guard lock(mutex_);
    now_ms_ += ms;
  }
  return run_posted();
}

}  // namespace os::sim
