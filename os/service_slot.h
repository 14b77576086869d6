// One process-wide instance of an operating-system service: the system's own
// until a stand-in is installed (tests, scripted runs of the app). Callers
// take a reference for the length of one use, so swapping the service never
// pulls it out from under a call in progress.
#pragma once

#include <memory>
#include <mutex>

namespace os {

template <typename T>
class ServiceSlot {
 public:
  using MakeSystem = std::shared_ptr<T> (*)();
  explicit ServiceSlot(MakeSystem make_system) : make_system_(make_system) {}

  std::shared_ptr<T> get() {
    std::lock_guard lock(mutex_);
    if (!current_) current_ = make_system_();
    return current_;
  }
  // nullptr goes back to the system's service.
  void set(std::shared_ptr<T> service) {
    std::lock_guard lock(mutex_);
    current_ = std::move(service);
  }

 private:
  MakeSystem make_system_;
  std::mutex mutex_;  // guards current_
  std::shared_ptr<T> current_;
};

}  // namespace os
