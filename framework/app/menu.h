// Menus of a window's menu bar and of tray icons, described as values that the
// backend builds. A click on an item with an id reaches the application's
// menu-event handlers on the main thread; standard items act natively and
// report nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace fw {

enum class MenuItemKind { Normal, Check, Separator, Submenu, Standard };

// Items the toolkit carries out by itself. Hide hides the window that holds
// the menu; the editing items act on that window's page.
enum class StandardAction { About, Hide, Quit, Undo, Redo, Cut, Copy, Paste, SelectAll };

struct MenuItem {
  MenuItemKind kind = MenuItemKind::Normal;
  std::string id;
  std::string text;
  // "CmdOrCtrl+Shift+T": Cmd, Command, CmdOrCtrl and Control all mean Ctrl here.
  std::string accelerator;
  bool enabled = true;
  bool checked = false;         // Check
  StandardAction action{};      // Standard
  std::vector<MenuItem> items;  // Submenu

  static MenuItem normal(std::string id, std::string text, std::string accelerator = {});
  static MenuItem check(std::string id, std::string text, bool checked);
  static MenuItem separator();
  static MenuItem submenu(std::string text, std::vector<MenuItem> items);
  // Empty text: the standard text; the shortcut is always the standard one.
  static MenuItem standard(StandardAction action, std::string text = {});
};

std::string standard_text(StandardAction action);
// Empty when the action has no shortcut here.
std::string standard_accelerator(StandardAction action);
// The editing actions: their shortcuts belong to the focused page, the menu only shows them.
bool is_editing_action(StandardAction action);

// A key combination. key is lower case: "t", "f5", "delete", "plus".
struct Accelerator {
  bool ctrl = false, shift = false, alt = false, super = false;
  std::string key;
  bool operator==(const Accelerator&) const = default;
};
base::Result<Accelerator> parse_accelerator(std::string_view text);

// The first item with that id, depth first; nullptr when there is none.
MenuItem* find_menu_item(std::vector<MenuItem>& items, std::string_view id);
const MenuItem* find_menu_item(const std::vector<MenuItem>& items, std::string_view id);
// Fails on an empty id shared by two items, an empty text, a submenu without
// items or an accelerator that does not parse.
base::Result<void> check_menu(const std::vector<MenuItem>& items);

struct TraySpec {
  std::string id;    // empty: the application generates one
  std::string icon;  // an image file or a theme icon name; empty: no image
  std::string title;
  std::vector<MenuItem> menu;
};

// Where an item lives: a window's menu bar or a tray icon's menu.
struct MenuOwner {
  enum class Kind { Window, Tray };
  Kind kind = Kind::Window;
  std::string name;  // window label or tray id
  static MenuOwner window(std::string label) { return {Kind::Window, std::move(label)}; }
  static MenuOwner tray(std::string id) { return {Kind::Tray, std::move(id)}; }
  bool operator==(const MenuOwner&) const = default;
  bool operator<(const MenuOwner& other) const { return kind != other.kind ? kind < other.kind : name < other.name; }
};

}  // namespace fw
