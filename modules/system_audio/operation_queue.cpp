#include "modules/system_audio/operation_queue.h"

#include <deque>
#include <thread>

namespace system_audio {
namespace {

// Lives for the whole process, like the capture objects it serves: its
// thread is never joined.
class OperationThread {
 public:
  OperationThread() {
    std::thread([this] { run(); }).detach();
  }

  void post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    changed_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;  // guards tasks_
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
};

OperationThread& operation_thread() {
  static auto* thread = new OperationThread();  // never destroyed: see OperationThread
  return *thread;
}

}  // namespace

Waits& waits() {
  static Waits limits;
  return limits;
}

void post(std::function<void()> task) { operation_thread().post(std::move(task)); }

void drain() {
  std::mutex mutex;
  std::condition_variable done;
  bool ran = false;
  post([&] {
    std::lock_guard lock(mutex);
    ran = true;
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return ran; });
}

}  // namespace system_audio
