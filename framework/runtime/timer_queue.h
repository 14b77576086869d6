// Delayed tasks on one timer thread. A fired task is handed to a sink
// (normally the worker pool) so a slow task never delays other timers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace fw {

using TimerId = std::uint64_t;

class TimerQueue {
 public:
  using Sink = std::function<void(std::function<void()>)>;

  explicit TimerQueue(Sink sink);
  ~TimerQueue();  // pending timers are dropped
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  TimerId after(std::chrono::milliseconds delay, std::function<void()> task);
  // True when the timer was still pending and will not fire.
  bool cancel(TimerId id);

 private:
  using Clock = std::chrono::steady_clock;
  void run();

  Sink sink_;
  std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::pair<TimerId, std::function<void()>>> pending_;
  TimerId next_id_ = 1;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace fw
