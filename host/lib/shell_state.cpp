#include "host/lib/shell_state.h"

#include "framework/app/app.h"

namespace host {

void ShellState::set_panel_class_restorer(PanelClassRestorer restore) {
  std::lock_guard lock(mutex_);
  restorer_ = std::move(restore);
}

PanelClassRestorer ShellState::panel_class_restorer() {
  std::lock_guard lock(mutex_);
  return restorer_;
}

bool ShellState::serve_platform_callbacks(fw::App& app) { return callbacks_.take(app); }

std::shared_ptr<ShellState> shell_state(fw::App& app) { return app.state().get_or_make<ShellState>(); }

}  // namespace host
