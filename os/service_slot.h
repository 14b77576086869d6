// One process-wide instance of an operating-system service: the system's own
// until a stand-in is installed (tests, scripted runs of the app). Callers
// take a reference for the length of one use, so swapping the service never
// pulls it out from under a call in progress.
#pragma once

#include <memory>
#include <mutex>

namespace os {

// Constant-initialised, so a slot at namespace scope is ready before any
// other static code can ask for it.
template <typename T, typename System>
class ServiceSlot {
 public:
  constexpr ServiceSlot() = default;

  std::shared_ptr<T> get() {
    std::lock_guard lock(mutex_);
    if (!current_) current_ = std::make_shared<System>();
    return current_;
  }
  // nullptr goes back to the system's service.
  void set(std::shared_ptr<T> service) {
    std::lock_guard lock(mutex_);
    current_ = std::move(service);
  }

 private:
  std::mutex mutex_;  // guards current_
  std::shared_ptr<T> current_;
};

}  // namespace os
