// Windows that a test drives: close requests, full-screen changes and the
// main-thread queue happen when the test says so. Any pointer serves as a
// window. Installed with os::use_native_windows. Main thread only, except
// post and post_after.
#pragma once

#include <deque>
#include <map>
#include <mutex>

#include "os/native_window.h"

namespace os::sim {

class NativeWindowsSim final : public NativeWindows {
 public:
  WatchId intercept_close(void* window, std::function<void()> on_close) override;
  WatchId observe_fullscreen(void* window, std::function<void(bool)> on_change) override;
  void remove(WatchId id) override;
  bool is_fullscreen(void* window) override { return fullscreen_[window]; }
  void leave_fullscreen(void* window) override { ++leave_requests_[window]; }
  void post(std::function<void()> fn) override;
  void post_after(int delay_ms, std::function<void()> fn) override;

  // The window's close button. True when a watcher took the request over
  // (the window stays open); false when the window would close.
  bool request_close(void* window);
  // The window manager took the window into or out of full screen.
  void change_fullscreen(void* window, bool on);
  void set_fullscreen(void* window, bool on) { fullscreen_[window] = on; }  // no report
  int leave_requests(void* window) { return leave_requests_[window]; }
  // Runs the posted work, and the delayed work whose time has come.
  int run_posted();
  // Lets ms of the simulated clock pass, then runs what is due.
  int advance(int ms);
  std::size_t watch_count() const { return watches_.size(); }

 private:
  struct Watch {
    void* window;
    std::function<void()> on_close;
    std::function<void(bool)> on_fullscreen;
  };
  struct Delayed {
    long due_ms;
    std::function<void()> fn;
  };
  std::map<WatchId, Watch> watches_;
  std::map<void*, bool> fullscreen_;
  std::map<void*, int> leave_requests_;
  std::mutex mutex_;  // guards queue_, delayed_ and now_ms_: post may come from any thread
  std::deque<std::function<void()>> queue_;
  std::deque<Delayed> delayed_;
  long now_ms_ = 0;
};

}  // namespace os::sim
