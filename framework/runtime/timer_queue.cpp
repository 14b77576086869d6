#include "framework/runtime/timer_queue.h"

#include <pthread.h>

namespace fw {

TimerQueue::TimerQueue(Sink sink) : sink_(std::move(sink)), thread_([this] { run(); }) {
  pthread_setname_np(thread_.native_handle(), "fw-timers");
}

TimerQueue::~TimerQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

TimerId TimerQueue::after(std::chrono::milliseconds delay, std::function<void()> task) {
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = next_id_++;
    pending_.emplace(Clock::now() + delay, std::make_pair(id, std::move(task)));
  }
  wake_.notify_all();
  return id;
}

bool TimerQueue::cancel(TimerId id) {
  std::lock_guard lock(mutex_);
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->second.first == id) {
      pending_.erase(it);
      return true;
    }
  }
  return false;
}

void TimerQueue::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (pending_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto due = pending_.begin()->first;
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    auto task = std::move(pending_.begin()->second.second);
    pending_.erase(pending_.begin());
    lock.unlock();
    sink_(std::move(task));
    lock.lock();
  }
}

}  // namespace fw
