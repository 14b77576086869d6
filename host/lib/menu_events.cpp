#include "host/lib/menu_events.h"

#include "contract/host_events.h"
#include "host/lib/launch_at_login_mark.h"
#include "host/lib/menus.h"
#include "host/lib/shell_state.h"

namespace host {
namespace {
constexpr char kMain[] = "main";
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
    app.emit(event::menu_logout);
  } else if (id == menu_id::kViewTasks) {
    app.emit(event::menu_view_tasks);
  } else if (id == menu_id::kNewConversation) {
    raise_main_window(app);
    app.emit(event::menu_new_conversation);
  } else if (id == menu_id::kCloseToTray) {
    if (app.has_window(kMain)) (void)app.backend().hide(kMain);
  } else if (id == menu_id::kCheckForUpdates) {
    app.emit(event::check_for_updates);
  } else if (id == menu_id::kShowTolvekTray) {
    if (app.has_window(kMain)) raise_main_window(app);
  } else if (id == menu_id::kQuitTolvekTray) {
    // Ends the loop without a veto rather than the process on the spot (a
    // recording is saved first): the application is then torn down, which
    // closes the database cleanly.
    app.quit(0);
  } else if (id == menu_id::kNewConversationTray) {
    if (app.has_window(kMain)) raise_main_window(app);
    app.emit(shell_state(app)->recording.load() ? event::menu_end_conversation : event::menu_new_conversation);
  } else if (id == menu_id::kCheckForUpdatesTray) {
    if (app.has_window(kMain)) {
      app.emit(event::check_for_updates);
      raise_main_window(app);
    }
  } else if (id == menu_id::kLaunchAtLoginTray) {
    toggle_launch_at_login(app);
  }
}

}  // namespace host
