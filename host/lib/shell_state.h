// The shell's state for one application, held in its managed state. Flags
// are atomic because commands on worker threads write what main-thread
// handlers read.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "host/lib/callback_app.h"

namespace fw {
class App;
}

namespace host {

// Restores the native class of a window that was turned into a floating panel.
using PanelClassRestorer = std::function<void(fw::App& app, const std::string& label)>;

struct ShellState {
  // Whether the interface says a recording runs (set_recording_state).
  std::atomic<bool> recording{false};
  // Set when the main window was asked to close while full screen: it hides
  // once it has left full screen.
  std::atomic<bool> pending_hide_on_fullscreen_exit{false};
  // Set by the user's Quit; the code the process ends with.
  std::atomic<bool> quitting{false};
  std::atomic<int> quit_code{0};
  // Ends the process's transfers as the quit finishes (tests count the calls instead).
  std::function<void()> abort_transfers;

  // The overlay windows install it; until then closing restores nothing.
  void set_panel_class_restorer(PanelClassRestorer restore);
  PanelClassRestorer panel_class_restorer();

  // Makes this application the one the title bar's callbacks act on, for as
  // long as this state lives. False when another application already is.
  bool serve_platform_callbacks(fw::App& app);

 private:
  std::mutex mutex_;             // guards restorer_
  PanelClassRestorer restorer_;  // main thread calls it
  CallbackAppLease callbacks_;
};

// The application's shell state, made on first use.
std::shared_ptr<ShellState> shell_state(fw::App& app);

}  // namespace host
