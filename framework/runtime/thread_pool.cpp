#include "framework/runtime/thread_pool.h"

#include <pthread.h>

namespace fw {

ThreadPool::ThreadPool(std::string name, std::size_t max_threads)
    : name_(name.substr(0, 15)),  // Linux limits thread names to 15 characters
      max_threads_(max_threads == 0 ? 1 : max_threads) {}

ThreadPool::~ThreadPool() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& t : threads) t.join();
}

void ThreadPool::submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    // Every idle thread already has a task to wake for: start another. Once
    // stopping, the threads being joined drain what tasks still submit.
    if (!stopping_ && idle_ < queue_.size() && threads_.size() < max_threads_) {
      threads_.emplace_back([this] { work(); });
      pthread_setname_np(threads_.back().native_handle(), name_.c_str());
    }
  }
  wake_.notify_one();
}

std::size_t ThreadPool::size() {
  std::lock_guard lock(mutex_);
  return threads_.size();
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (queue_.empty()) return;  // stopping and drained
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace fw
