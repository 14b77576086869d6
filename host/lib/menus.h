// The application menu of the main window and the tray icon with its menu.
// Both are built once by the setup hook; afterwards only two tray items
// change, through MenuState: the "Launch at Login" check mark and the text of
// the tray's "New Conversation" item.
#pragma once

#include <string>
#include <vector>

#include "framework/app/app.h"

namespace host {

namespace menu_id {
inline constexpr char kCheckForUpdates[] = "check_for_updates";
inline constexpr char kCloseToTray[] = "close_to_tray";
inline constexpr char kViewTasks[] = "view_tasks";
inline constexpr char kNewConversation[] = "new_conversation";
inline constexpr char kLogout[] = "logout";
inline constexpr char kNewConversationTray[] = "new_conversation_tray";
inline constexpr char kShowTolvekTray[] = "show_tolvek_tray";
inline constexpr char kLaunchAtLoginTray[] = "launch_at_login_tray";
inline constexpr char kCheckForUpdatesTray[] = "check_for_updates_tray";
inline constexpr char kQuitTolvekTray[] = "quit_tolvek_tray";
}  // namespace menu_id

// Menus "<app name>", "Edit", "Actions" and "Account", left to right.
std::vector<fw::MenuItem> build_app_menu(const std::string& app_name);
// The tray's eight rows, top to bottom.
std::vector<fw::MenuItem> build_tray_menu(bool launch_at_login);

// The tray items that change after start (managed state, stored by the setup hook).
struct MenuState {
  fw::MenuItemHandle launch_at_login;   // the "Launch at Login" check item
  fw::MenuItemHandle new_conversation;  // the tray's "New Conversation" item
  // How often the mark has been set from a read of the login item (main
  // thread): the reads happen elsewhere, and tests wait for them here.
  int login_item_marks = 0;
};

// Sets the "Launch at Login" check mark; a failure is ignored.
void set_autostart_checkbox_state(const MenuState& state, bool checked);

// Builds both menus, creates the tray icon, installs the application menu on
// the main window and stores MenuState.
base::Result<void> install_menus(fw::App& app, bool launch_at_login);

}  // namespace host
