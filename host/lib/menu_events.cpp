#include "host/lib/menu_events.h"

#include "host/lib/menus.h"
#include "host/lib/shell_state.h"
#include "host/permissions/login_item.h"
#include "host/permissions/permission_checker.h"

namespace host {
namespace {
constexpr char kMain[] = "main";

// The check item has already flipped its own mark: that is the state asked for.
void toggle_launch_at_login(fw::App& app) {
  auto state = app.state().get<MenuState>();
  if (!state) return;
  auto mark = state->launch_at_login.is_checked();
  bool requested = mark && *mark;
  auto changed = app.runtime().block_on([requested] { return set_autostart_enabled(requested); });
  // Read back rather than assumed: a registration may still await the user's approval.
  auto status = app.runtime().block_on([] { return check_permission(PermissionType::Autostart); });
  bool confirmed = status ? status->status == PermissionStatus::Granted : requested;
  // A change that failed puts the mark back to what it was before the click.
  set_autostart_checkbox_state(*state, changed ? confirmed : !requested);
}
}  // namespace

void raise_main_window(fw::App& app) {
  auto& backend = app.backend();
  (void)backend.show(kMain);
  (void)backend.unminimize(kMain);
  (void)backend.focus(kMain);
}

void on_menu_event(fw::App& app, const std::string& id) {
  if (!app.has_window(kMain)) return;
  raise_main_window(app);

  if (id == menu_id::kLogout) {
    app.emit("menu-logout");
  } else if (id == menu_id::kViewTasks) {
    app.emit("menu-view-tasks");
  } else if (id == menu_id::kNewConversation) {
    raise_main_window(app);
    app.emit("menu-new-conversation");
  } else if (id == menu_id::kCloseToTray) {
    if (app.has_window(kMain)) (void)app.backend().hide(kMain);
  } else if (id == menu_id::kCheckForUpdates) {
    app.emit("check-for-updates");
  } else if (id == menu_id::kShowTolvekTray) {
    if (app.has_window(kMain)) raise_main_window(app);
  } else if (id == menu_id::kQuitTolvekTray) {
    app.terminate(0);
  } else if (id == menu_id::kNewConversationTray) {
    if (app.has_window(kMain)) raise_main_window(app);
    app.emit(IS_RECORDING.load() ? "menu-end-conversation" : "menu-new-conversation");
  } else if (id == menu_id::kCheckForUpdatesTray) {
    if (app.has_window(kMain)) {
      app.emit("check-for-updates");
      raise_main_window(app);
    }
  } else if (id == menu_id::kLaunchAtLoginTray) {
    toggle_launch_at_login(app);
  }
}

}  // namespace host
