// The toolkit's top-level windows as the platform modules see them: close
// requests taken over, full-screen changes observed, and work run on the
// thread that owns the windows. A window is an opaque pointer (GtkWindow* on
// Linux). Everything here runs on, and calls back on, the main thread, except
// post and post_after, which may be called from any thread.
#pragma once

#include <functional>
#include <memory>

namespace os {

using WatchId = unsigned long;  // 0: nothing is watched

class NativeWindows {
 public:
  virtual ~NativeWindows() = default;
  // The window's close requests (its close button, the window manager's close
  // command) go to on_close, and the window stays open.
  virtual WatchId intercept_close(void* window, std::function<void()> on_close) = 0;
  // on_change(true) when the window enters full screen, on_change(false) when it leaves it.
  virtual WatchId observe_fullscreen(void* window, std::function<void(bool)> on_change) = 0;
  virtual void remove(WatchId id) = 0;
  virtual bool is_fullscreen(void* window) = 0;
  virtual void leave_fullscreen(void* window) = 0;
  // Runs fn on the main thread at the next turn of its loop, or delay_ms later.
  virtual void post(std::function<void()> fn) = 0;
  virtual void post_after(int delay_ms, std::function<void()> fn) = 0;
};

// The windows the process uses: the toolkit's unless a stand-in is installed.
std::shared_ptr<NativeWindows> native_windows();
// Installs a stand-in; nullptr goes back to the toolkit's.
void use_native_windows(std::shared_ptr<NativeWindows> windows);

}  // namespace os
