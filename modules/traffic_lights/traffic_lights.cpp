#include "modules/traffic_lights/traffic_lights.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "os/native_window.h"

namespace {

// Main thread only, except close_callback, which setCloseCallback may write
// from the thread it is called on.
struct ModuleState {
  void* observed_window = nullptr;
  os::WatchId close_watch = 0;
  TrafficLightFullscreenCallback fullscreen_callback = nullptr;
  std::atomic<TrafficLightCloseCallback> close_callback{nullptr};
  bool pending_close_after_fullscreen = false;
  os::WatchId fullscreen_watch = 0;
};

ModuleState& state() {
  static ModuleState s;
  return s;
}

void print_line(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void run_close_callback() {
  if (auto callback = state().close_callback.load()) callback();
}

void on_close_request(void* window) {
  auto windows = os::native_windows();
  bool fullscreen = windows->is_fullscreen(window);
  print_line(std::string("[WindowDelegate] windowShouldClose called, isFullscreen: ") +
             (fullscreen ? "true" : "false"));
  if (fullscreen) {
    // Closing straight out of full screen would leave an empty full-screen
    // space behind: leave it first, and close once that is done.
    state().pending_close_after_fullscreen = true;
    windows->leave_fullscreen(window);
    return;
  }
  run_close_callback();
}

void on_fullscreen_change(TrafficLightFullscreenCallback callback, bool is_fullscreen) {
  auto& s = state();
  if (is_fullscreen) {
    // Back into full screen before the exit finished: the close is dropped.
    s.pending_close_after_fullscreen = false;
    if (callback) callback(true);
    return;
  }
  if (callback) callback(false);
  if (!s.pending_close_after_fullscreen) return;
  s.pending_close_after_fullscreen = false;
  print_line("[WindowDelegate] Fullscreen exit complete, executing pending close");
  // The callback is read when the delay ends: the newest one runs.
  os::native_windows()->post_after(100, run_close_callback);
}

void setup(void* window, TrafficLightFullscreenCallback callback) {
  auto& s = state();
  auto windows = os::native_windows();
  s.observed_window = window;
  s.fullscreen_callback = callback;

  // Only the newest setup answers close requests.
  if (s.close_watch) windows->remove(s.close_watch);
  s.close_watch = windows->intercept_close(window, [window] { on_close_request(window); });
  print_line("[WindowDelegate] Installed custom window delegate");

  if (callback) callback(windows->is_fullscreen(window));

  if (s.fullscreen_watch) windows->remove(s.fullscreen_watch);
  s.fullscreen_watch = windows->observe_fullscreen(
      window, [callback](bool is_fullscreen) { on_fullscreen_change(callback, is_fullscreen); });
  print_line("[Fullscreen] Observer set up for window");
}

}  // namespace

extern "C" void setupTrafficLightObserver(void* window, double x, double y, TrafficLightFullscreenCallback callback) {
  (void)x;
  (void)y;
  if (!window) return;
  os::native_windows()->post([window, callback] { setup(window, callback); });
}

extern "C" void setCloseCallback(TrafficLightCloseCallback callback) {
  state().close_callback = callback;
  print_line("[WindowDelegate] Close callback set");
}
