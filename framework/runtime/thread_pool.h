// Up to a fixed number of threads draining one FIFO queue. A thread starts
// only when a task finds no idle one, so a pool sized for the busiest moment
// costs nothing (stacks, allocator arenas) until that moment comes; started
// threads stay. Tasks must not throw.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fw {

class ThreadPool {
 public:
  ThreadPool(std::string name, std::size_t max_threads);
  ~ThreadPool();  // finishes queued tasks, then joins
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void submit(std::function<void()> task);
  // Threads started so far.
  std::size_t size();

 private:
  void work();

  std::string name_;
  std::size_t max_threads_;
  std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::size_t idle_ = 0;  // threads waiting for a task
  std::vector<std::thread> threads_;
};

// One thread, tasks in submission order: for resources that must be used
// by one thread at a time (a database connection, a device).
class SerialExecutor : public ThreadPool {
 public:
  explicit SerialExecutor(std::string name) : ThreadPool(std::move(name), 1) {}
};

}  // namespace fw
