#include "host/lib/menus.h"

#include "host/lib/tray_icon.h"

#include <memory>

namespace host {

using fw::MenuItem;
using fw::StandardAction;

std::vector<MenuItem> build_app_menu(const std::string& app_name) {
  // Services, Hide Others and Show All have no meaning on this desktop.
  return {
      MenuItem::submenu(app_name, {MenuItem::standard(StandardAction::About, "About " + app_name),
                                   MenuItem::normal(menu_id::kCheckForUpdates, "Check for Updates..."),
                                   MenuItem::separator(), MenuItem::standard(StandardAction::Hide),
                                   MenuItem::separator(), MenuItem::normal(menu_id::kCloseToTray, "Hide to Tray"),
                                   MenuItem::separator(), MenuItem::standard(StandardAction::Quit)}),
      MenuItem::submenu("Edit", {MenuItem::standard(StandardAction::Undo), MenuItem::standard(StandardAction::Redo),
                                 MenuItem::separator(), MenuItem::standard(StandardAction::Cut),
                                 MenuItem::standard(StandardAction::Copy), MenuItem::standard(StandardAction::Paste),
                                 MenuItem::standard(StandardAction::SelectAll)}),
      MenuItem::submenu("Actions", {MenuItem::normal(menu_id::kViewTasks, "Tasks", "CmdOrCtrl+T"),
                                    MenuItem::normal(menu_id::kNewConversation, "New Conversation", "CmdOrCtrl+N")}),
      MenuItem::submenu("Account", {MenuItem::normal(menu_id::kLogout, "Log Out...")}),
  };
}

std::vector<MenuItem> build_tray_menu(bool launch_at_login) {
  return {
      MenuItem::normal(menu_id::kNewConversationTray, "New Conversation"),
      MenuItem::normal(menu_id::kShowTolvekTray, "Show Tolvek"),
      MenuItem::separator(),
      MenuItem::check(menu_id::kLaunchAtLoginTray, "Launch at Login", launch_at_login),
      MenuItem::separator(),
      MenuItem::normal(menu_id::kCheckForUpdatesTray, "Check for Updates..."),
      MenuItem::separator(),
      MenuItem::normal(menu_id::kQuitTolvekTray, "Quit Tolvek"),
  };
}

void set_autostart_checkbox_state(const MenuState& state, bool checked) {
  (void)state.launch_at_login.set_checked(checked);
}

base::Result<void> install_menus(fw::App& app, bool launch_at_login) {
  fw::TraySpec tray;
  tray.icon = tray_icon_file(app.config().package.identifier);
  // Without a title the tray host lists the icon under the executable's name ("tolvek").
  tray.title = app.config().package.product_name;
  tray.menu = build_tray_menu(launch_at_login);
  auto tray_id = app.add_tray(std::move(tray));
  if (!tray_id) return base::Error{tray_id.error()};
  if (app.has_window("main")) {
    auto installed = app.set_window_menu("main", build_app_menu(app.config().package.product_name));
    if (!installed) return installed;
  }
  auto owner = fw::MenuOwner::tray(*tray_id);
  app.state().manage(std::make_shared<MenuState>(MenuState{app.menu_item(owner, menu_id::kLaunchAtLoginTray),
                                                           app.menu_item(owner, menu_id::kNewConversationTray)}));
  return {};
}

}  // namespace host
