// The main thread's queue. Only the main thread touches windows and web views;
// every other thread hands work to it through post().
#pragma once

#include <functional>

namespace fw {

class MainLoop {
 public:
  virtual ~MainLoop() = default;
  // Queues fn to run once on the main thread. Never blocks, callable from any thread.
  virtual void post(std::function<void()> fn) = 0;
  virtual bool is_main_thread() const = 0;
};

}  // namespace fw
