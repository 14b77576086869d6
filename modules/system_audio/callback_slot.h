// A C callback that the sound server's thread calls for each buffer while
// the C entries replace or clear it. The audio path takes no lock: a call
// counts itself in and out, and clear() returns only once no call through
// the old callback can still be running.
#pragma once

#include <atomic>
#include <thread>

namespace system_audio {

template <typename Function>
class CallbackSlot {
 public:
  void set(Function function) { function_.store(function); }

  // Must not be called from inside the callback.
  void clear() {
    function_.store(nullptr);
    while (in_flight_.load() > 0) std::this_thread::yield();
  }

  template <typename... Args>
  void call(Args... args) {
    in_flight_.fetch_add(1);
    if (Function function = function_.load()) function(args...);
    in_flight_.fetch_sub(1);
  }

 private:
  std::atomic<Function> function_{nullptr};
  std::atomic<int> in_flight_{0};
};

}  // namespace system_audio
