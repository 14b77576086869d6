// The asynchronous runtime: a worker pool for short tasks, a separate pool
// for work that blocks (prompts, transfers, waits), timers, and the main
// thread's queue. Owned by the application; lives as long as the process.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "framework/runtime/main_loop.h"
#include "framework/runtime/thread_pool.h"
#include "framework/runtime/timer_queue.h"

namespace fw {

class Runtime {
 public:
  explicit Runtime(MainLoop& main);
  ~Runtime();

  void spawn(std::function<void()> task);                                      // worker pool
  void spawn_blocking(std::function<void()> task);                             // blocking pool
  TimerId after(std::chrono::milliseconds delay, std::function<void()> task);  // fires on the worker pool
  bool cancel(TimerId id);
  void post_main(std::function<void()> task) { main_.post(std::move(task)); }
  MainLoop& main_loop() { return main_; }

  // Runs fn on the blocking pool and waits for its value. For the few places
  // that must answer synchronously; fn must not need the calling thread.
  template <typename Fn>
  auto block_on(Fn fn) -> decltype(fn()) {
    using T = decltype(fn());
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    spawn_blocking([promise, fn = std::move(fn)]() mutable {
      if constexpr (std::is_void_v<T>) {
        fn();
        promise->set_value();
      } else {
        promise->set_value(fn());
      }
    });
    return future.get();
  }

 private:
  MainLoop& main_;
  std::unique_ptr<ThreadPool> workers_;
  std::unique_ptr<ThreadPool> blocking_;
  std::unique_ptr<TimerQueue> timers_;
};

}  // namespace fw
