// Cursor tracking: while it is on, a thread of its own reads the pointer
// every 16 ms and, as long as the "overlay" window exists, sends it to the
// pages as "cursor-move" {x, y}. The overlay lets clicks pass through, so
// its page learns from these when the pointer is back over its controls.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/app/app.h"

namespace host::cursor {

class CursorTracker {
 public:
  explicit CursorTracker(fw::App& app) : app_(app) {}
  ~CursorTracker() { shut_down(); }
  CursorTracker(const CursorTracker&) = delete;
  CursorTracker& operator=(const CursorTracker&) = delete;

  // Turns tracking on; a second start while on changes nothing. Any thread.
  void start();
  // Turns it off: the thread ends within one period, having sent at most
  // one more position. Any thread.
  void stop() { active_.store(false, std::memory_order_release); }
  bool active() const { return active_.load(std::memory_order_acquire); }
  // Stops and waits for the thread; later starts do nothing.
  void shut_down();

 private:
  void loop(uint64_t generation);
  bool current(uint64_t generation) const {
    return active() && generation_.load(std::memory_order_acquire) == generation;
  }

  fw::App& app_;
  std::atomic<bool> active_{false};
  // Each start gets a new generation, and a thread runs only while its own
  // is current: a stop and a start within one period leave one thread.
  std::atomic<uint64_t> generation_{0};
  std::mutex thread_mutex_;  // guards thread_ and closed_
  std::thread thread_;
  bool closed_ = false;
};

// The application's tracker; empty before the cursor plugin is initialised.
std::shared_ptr<CursorTracker> cursor_tracker(fw::App& app);

// Owns the application's tracker: stops it when the overlay window goes and
// joins its thread before the application's runtime and events go.
std::unique_ptr<fw::Plugin> make_cursor_tracking_plugin();

void register_cursor_commands(fw::CommandTable& table);

}  // namespace host::cursor
