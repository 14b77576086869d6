// One connection to the PulseAudio server with its own event thread. Every
// call into the context or its streams happens with the loop's lock held;
// the server's callbacks run on the loop's thread, also under that lock.
#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "base/result.h"

namespace os::pulse {

// "Connection refused (6)": the server's text for an error code, and the code.
std::string describe_error(int code);

class PulseLoop {
 public:
  static constexpr std::chrono::milliseconds kTimeout{5000};

  // Connects without spawning a server; fails when none answers in time.
  static base::Result<std::shared_ptr<PulseLoop>> connect(const std::string& client_name);
  ~PulseLoop();
  PulseLoop(const PulseLoop&) = delete;
  PulseLoop& operator=(const PulseLoop&) = delete;

  class Lock {
   public:
    explicit Lock(PulseLoop& loop) : loop_(loop.loop_) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  pa_context* context() const { return context_; }
  bool connected() const;  // lock held
  // Lock held: waits (releasing the lock meanwhile) until done() holds, the
  // context fails or the time-out passes. True only when done() holds.
  bool wait(const std::function<bool()>& done, std::chrono::milliseconds timeout = kTimeout);
  // Wakes every wait(); callbacks call it after changing what a wait looks at.
  void signal() { pa_threaded_mainloop_signal(loop_, 0); }
  // The context's last error, described (lock held).
  std::string last_error() const;

 private:
  PulseLoop() = default;

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

}  // namespace os::pulse
