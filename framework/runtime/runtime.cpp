#include "framework/runtime/runtime.h"

#include <algorithm>
#include <thread>

namespace fw {

Runtime::Runtime(MainLoop& main) : main_(main) {
  auto cores = std::max(2u, std::thread::hardware_concurrency());
  workers_ = std::make_unique<ThreadPool>("fw-worker", cores);
  // Blocking work waits on people and networks, not on the CPU: more threads
  // than cores so that a few slow waits cannot stall the rest.
  blocking_ = std::make_unique<ThreadPool>("fw-blocking", 16);
  timers_ = std::make_unique<TimerQueue>([this](std::function<void()> task) { spawn(std::move(task)); });
}

Runtime::~Runtime() {
  timers_.reset();
  blocking_.reset();
  workers_.reset();
}

void Runtime::spawn(std::function<void()> task) { workers_->submit(std::move(task)); }
void Runtime::spawn_blocking(std::function<void()> task) { blocking_->submit(std::move(task)); }
TimerId Runtime::after(std::chrono::milliseconds delay, std::function<void()> task) {
  return timers_->after(delay, std::move(task));
}
bool Runtime::cancel(TimerId id) { return timers_->cancel(id); }

}  // namespace fw
