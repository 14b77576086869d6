// The detector's clock and timers. The module runs everything on the thread
// of the GLib default main context, which is the one GTK runs: the default
// scheduler queues its work there with g_idle_add and g_timeout_add, so the
// module never includes GTK. Tests inject a scheduler with manual time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace meeting_detection {

class PollScheduler {
 public:
  using TaskId = uint64_t;  // 0 is never a task
  using Clock = std::chrono::steady_clock;

  virtual ~PollScheduler() = default;
  // Runs task once, soon, on the main loop (not inside the caller).
  virtual TaskId defer(std::function<void()> task) = 0;
  // Runs task once, soon, on the main loop; unlike the others, callable from
  // any thread, and not to be cancelled.
  virtual void post(std::function<void()> task) = 0;
  // Runs task once, after delay, on the main loop.
  virtual TaskId after(std::chrono::milliseconds delay, std::function<void()> task) = 0;
  // Runs task every interval on the main loop until cancelled.
  virtual TaskId repeat(std::chrono::milliseconds interval, std::function<void()> task) = 0;
  // Cancelling a task that already ran or was cancelled does nothing.
  virtual void cancel(TaskId task) = 0;
  // Monotonic time, for the grace period.
  virtual Clock::time_point now() = 0;
  // The wall clock, to place the times other programs record on now().
  virtual std::chrono::system_clock::time_point wall_now() = 0;
  // The wall-clock time of day in the user's locale, for log lines.
  virtual std::string time_of_day() = 0;
};

// The scheduler on the GLib default main context.
PollScheduler& glib_poll_scheduler();

}  // namespace meeting_detection
