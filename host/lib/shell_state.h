// Process-wide state of the shell. Flags are atomic because commands on
// worker threads write what main-thread handlers read.
#pragma once

#include <atomic>

namespace fw {
class App;
}

namespace host {

// Whether the interface says a recording runs (set_recording_state).
inline std::atomic<bool> IS_RECORDING{false};

// The application, for the title-bar callbacks. Set once by the setup hook,
// only read afterwards.
class AppHandleCell {
 public:
  // False when already set (the new value is dropped).
  bool set(fw::App* app) {
    fw::App* expected = nullptr;
    return handle_.compare_exchange_strong(expected, app);
  }
  fw::App* get() const { return handle_.load(); }
  // Only for tests, which build many applications in one process.
  void clear_for_tests() { handle_.store(nullptr); }

 private:
  std::atomic<fw::App*> handle_{nullptr};
};
inline AppHandleCell FULLSCREEN_APP_HANDLE;

// Set when the main window was asked to close while full screen: it hides
// once it has left full screen.
inline std::atomic<bool> PENDING_HIDE_ON_FULLSCREEN_EXIT{false};

}  // namespace host
