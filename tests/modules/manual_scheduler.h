// A scheduler whose time moves only when the test says so. Tasks due at the
// same time run in the order they were added.
#pragma once

#include <map>

#include "modules/meeting_detection/poll_scheduler.h"

namespace testing_support {

class ManualScheduler : public meeting_detection::PollScheduler {
 public:
  TaskId defer(std::function<void()> task) override { return add(now_, {}, std::move(task)); }
  // Tests drive everything from one thread.
  void post(std::function<void()> task) override { defer(std::move(task)); }
  TaskId after(std::chrono::milliseconds delay, std::function<void()> task) override {
    return add(now_ + delay, {}, std::move(task));
  }
  TaskId repeat(std::chrono::milliseconds interval, std::function<void()> task) override {
    return add(now_ + interval, interval, std::move(task));
  }
  void cancel(TaskId id) override { tasks_.erase(id); }
  Clock::time_point now() override { return now_; }
  // Moves with now(), from an arbitrary date.
  std::chrono::system_clock::time_point wall_now() override { return kWallStart + (now_ - kStart); }
  std::string time_of_day() override { return "12:00:00"; }

  // Moves time forward by step, running each task as its time comes.
  void advance(std::chrono::milliseconds step) {
    const Clock::time_point target = now_ + step;
    while (true) {
      auto next = tasks_.end();
      for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
        if (it->second.due <= target && (next == tasks_.end() || it->second.due < next->second.due)) next = it;
      if (next == tasks_.end()) break;
      now_ = next->second.due;
      auto task = next->second.task;
      if (next->second.interval.count() > 0)
        next->second.due += next->second.interval;
      else
        tasks_.erase(next);
      task();
    }
    now_ = target;
  }
  // Runs what is due now (the deferred work), without moving time.
  void run_due() { advance(std::chrono::milliseconds(0)); }
  size_t repeating_tasks() const {
    size_t count = 0;
    for (const auto& [id, task] : tasks_) count += task.interval.count() > 0;
    return count;
  }
  size_t pending_tasks() const { return tasks_.size(); }

 private:
  struct Task {
    Clock::time_point due;
    std::chrono::milliseconds interval;
    std::function<void()> task;
  };
  TaskId add(Clock::time_point due, std::chrono::milliseconds interval, std::function<void()> task) {
    tasks_[++last_] = {due, interval, std::move(task)};
    return last_;
  }

  static constexpr Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);
  static constexpr std::chrono::system_clock::time_point kWallStart =
      std::chrono::system_clock::time_point() + std::chrono::hours(24 * 365 * 57);
  Clock::time_point now_ = kStart;
  TaskId last_ = 0;
  std::map<TaskId, Task> tasks_;
};

}  // namespace testing_support
