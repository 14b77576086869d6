#include "host/lib/window_lifecycle.h"

#include <chrono>

#include "base/log.h"
#include "contract/host_events.h"
#include "host/lib/menu_events.h"
#include "host/lib/quit.h"
#include "host/lib/shell_state.h"

namespace host {
namespace {
constexpr char kMain[] = "main";
constexpr auto kHideAfterFullscreenExit = std::chrono::milliseconds(100);

void restore_panel_class(fw::App& app, const std::string& label) {
  if (auto restore = shell_state(app)->panel_class_restorer()) restore(app, label);
}
}  // namespace

void on_run_event(fw::App& app, fw::RunEvent& event) {
  switch (event.kind) {
    case fw::RunEventKind::ExitRequested:
      *event.prevent_exit = true;
      if (app.has_window(kMain)) (void)app.backend().hide(kMain);
      return;
    case fw::RunEventKind::QuitRequested:
      begin_quit(app, event.exit_code);
      return;
    case fw::RunEventKind::Reopen:
      if (!event.has_visible_windows && app.has_window(kMain)) raise_main_window(app);
      return;
    default:
      return;
  }
}

void on_window_event(fw::App& app, fw::WindowEvent& event) {
  if (event.kind != fw::WindowEventKind::CloseRequested) return;
  if (event.label == kMain) {
    *event.prevent_close = true;
    auto fullscreen = app.backend().is_fullscreen(kMain);
    if (fullscreen && *fullscreen) {
      // Hidden once the exit from full screen is reported (fullscreen_changed).
      shell_state(app)->pending_hide_on_fullscreen_exit.store(true, std::memory_order_release);
      (void)app.backend().set_fullscreen(kMain, false);
    } else {
      auto hidden = app.backend().hide(kMain);
      if (!hidden) base::log_err("Failed to hide window on close request: " + hidden.error());
    }
  }
  if (app.has_window(event.label)) restore_panel_class(app, event.label);
}

void close_requested(fw::App* app) {
  base::log_out("[CloseCallback] Close requested from the title bar, hiding the main window");
  if (!app || !app->has_window(kMain)) return;
  auto hidden = app->backend().hide(kMain);
  if (hidden)
    base::log_out("[CloseCallback] Window hidden successfully");
  else
    base::log_err("Failed to hide window on close request: " + hidden.error());
}

void fullscreen_changed(fw::App* app, bool is_fullscreen) {
  if (!app) return;
  app->emit(event::fullscreen_changed, is_fullscreen);
  if (is_fullscreen) return;
  if (!shell_state(*app)->pending_hide_on_fullscreen_exit.exchange(false, std::memory_order_acq_rel)) return;
  if (!app->has_window(kMain)) return;
  // The window manager is still settling the window after the exit; hiding it
  // at once can leave an empty full-screen space behind.
  app->runtime().after(kHideAfterFullscreenExit, [app] {
    app->runtime().post_main([app] {
      auto hidden = app->backend().hide(kMain);
      if (!hidden) base::log_err("Failed to hide window after fullscreen exit: " + hidden.error());
    });
  });
}

void on_close_requested() { close_requested(callback_app()); }
void on_fullscreen_changed(bool is_fullscreen) { fullscreen_changed(callback_app(), is_fullscreen); }

}  // namespace host
