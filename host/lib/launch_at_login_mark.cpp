#include "host/lib/launch_at_login_mark.h"

#include "host/lib/menus.h"
#include "host/permissions/login_item.h"
#include "host/permissions/permission_checker.h"
#include "host/permissions/permission_commands.h"

namespace host {
namespace {
// The work runs on the blocking pool, which the application ends (running
// what is queued) while it goes: the main loop, which outlives the pool, is
// reached directly rather than through the application.
void show_mark_later(fw::MainLoop& main, std::shared_ptr<MenuState> state, bool checked) {
  main.post([state = std::move(state), checked] {
    set_autostart_checkbox_state(*state, checked);
    ++state->login_item_marks;
  });
}
}  // namespace

void refresh_launch_at_login_mark(fw::App& app) {
  auto state = app.state().get<MenuState>();
  if (!state) return;
  app.runtime().spawn_blocking(
      [&main = app.runtime().main_loop(), state] { show_mark_later(main, state, login_item_enabled()); });
}

void toggle_launch_at_login(fw::App& app) {
  auto state = app.state().get<MenuState>();
  if (!state) return;
  auto mark = state->launch_at_login.is_checked();
  bool requested = mark && *mark;
  app.runtime().spawn_blocking([&main = app.runtime().main_loop(), state, requested] {
    auto changed = set_autostart_enabled(requested);
    auto status = check_permission(PermissionType::Autostart);
    bool confirmed = status ? status->status == PermissionStatus::Granted : requested;
    show_mark_later(main, state, changed ? confirmed : !requested);
  });
}

}  // namespace host
