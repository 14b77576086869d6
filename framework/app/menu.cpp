#include "framework/app/menu.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace fw {
namespace {
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool is_known_key(const std::string& key) {
  static const std::set<std::string> kNamed = {
      "space", "tab",  "enter", "escape", "backspace", "delete", "insert", "home",   "end",       "pageup", "pagedown",
      "up",    "down", "left",  "right",  "plus",      "minus",  "comma",  "period", "semicolon", "slash",  "equal"};
  if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) != 0;
  if (key.size() >= 2 && key[0] == 'f' && std::all_of(key.begin() + 1, key.end(), ::isdigit)) {
    int n = std::stoi(key.substr(1));
    return n >= 1 && n <= 24;
  }
  return kNamed.count(key) > 0;
}

template <typename Items, typename Item>
Item* find_in(Items& items, std::string_view id) {
  for (auto& item : items) {
    if (!item.id.empty() && item.id == id) return &item;
    if (auto* found = find_in<Items, Item>(item.items, id)) return found;
  }
  return nullptr;
}

base::Result<void> check_items(const std::vector<MenuItem>& items, std::set<std::string>& ids) {
  for (const auto& item : items) {
    if (!item.id.empty() && !ids.insert(item.id).second) return base::Error{"duplicate menu item id `" + item.id + "`"};
    if (item.kind != MenuItemKind::Separator && item.kind != MenuItemKind::Standard && item.text.empty())
      return base::Error{"menu item `" + item.id + "` has no text"};
    if (item.kind == MenuItemKind::Submenu && item.items.empty())
      return base::Error{"submenu `" + item.text + "` has no items"};
    if (!item.accelerator.empty()) {
      auto parsed = parse_accelerator(item.accelerator);
      if (!parsed) return base::Error{parsed.error()};
    }
    auto nested = check_items(item.items, ids);
    if (!nested) return nested;
  }
  return {};
}
}  // namespace

MenuItem MenuItem::normal(std::string id, std::string text, std::string accelerator) {
  MenuItem item;
  item.id = std::move(id);
  item.text = std::move(text);
  item.accelerator = std::move(accelerator);
  return item;
}

MenuItem MenuItem::check(std::string id, std::string text, bool checked) {
  MenuItem item;
  item.kind = MenuItemKind::Check;
  item.id = std::move(id);
  item.text = std::move(text);
  item.checked = checked;
  return item;
}

MenuItem MenuItem::separator() {
  MenuItem item;
  item.kind = MenuItemKind::Separator;
  return item;
}

MenuItem MenuItem::submenu(std::string text, std::vector<MenuItem> items) {
  MenuItem item;
  item.kind = MenuItemKind::Submenu;
  item.text = std::move(text);
  item.items = std::move(items);
  return item;
}

MenuItem MenuItem::standard(StandardAction action, std::string text) {
  MenuItem item;
  item.kind = MenuItemKind::Standard;
  item.action = action;
  item.text = text.empty() ? standard_text(action) : std::move(text);
  item.accelerator = standard_accelerator(action);
  return item;
}

std::string standard_text(StandardAction action) {
  switch (action) {
    case StandardAction::About:
      return "About";
    case StandardAction::Hide:
      return "Hide";
    case StandardAction::Quit:
      return "Quit";
    case StandardAction::Undo:
      return "Undo";
    case StandardAction::Redo:
      return "Redo";
    case StandardAction::Cut:
      return "Cut";
    case StandardAction::Copy:
      return "Copy";
    case StandardAction::Paste:
      return "Paste";
    case StandardAction::SelectAll:
      return "Select All";
  }
  return {};
}

std::string standard_accelerator(StandardAction action) {
  // The desktop's usual keys; there is no common key for About or Hide.
  switch (action) {
    case StandardAction::Quit:
      return "Ctrl+Q";
    case StandardAction::Undo:
      return "Ctrl+Z";
    case StandardAction::Redo:
      return "Ctrl+Shift+Z";
    case StandardAction::Cut:
      return "Ctrl+X";
    case StandardAction::Copy:
      return "Ctrl+C";
    case StandardAction::Paste:
      return "Ctrl+V";
    case StandardAction::SelectAll:
      return "Ctrl+A";
    case StandardAction::About:
    case StandardAction::Hide:
      return {};
  }
  return {};
}

bool is_editing_action(StandardAction action) {
  switch (action) {
    case StandardAction::Undo:
    case StandardAction::Redo:
    case StandardAction::Cut:
    case StandardAction::Copy:
    case StandardAction::Paste:
    case StandardAction::SelectAll:
      return true;
    default:
      return false;
  }
}

base::Result<Accelerator> parse_accelerator(std::string_view text) {
  base::Error invalid{"invalid accelerator `" + std::string(text) + "`"};
  Accelerator accelerator;
  std::size_t start = 0;
  while (true) {
    auto plus = text.find('+', start);
    std::string token = lower(text.substr(start, plus == std::string_view::npos ? text.npos : plus - start));
    if (token.empty()) return invalid;
    if (plus == std::string_view::npos) {
      if (!is_known_key(token)) return invalid;
      accelerator.key = token;
      return accelerator;
    }
    if (token == "cmd" || token == "command" || token == "cmdorctrl" || token == "commandorcontrol" ||
        token == "ctrl" || token == "control")
      accelerator.ctrl = true;
    else if (token == "shift")
      accelerator.shift = true;
    else if (token == "alt" || token == "option")
      accelerator.alt = true;
    else if (token == "super" || token == "meta")
      accelerator.super = true;
    else
      return invalid;
    start = plus + 1;
  }
}

MenuItem* find_menu_item(std::vector<MenuItem>& items, std::string_view id) {
  return find_in<std::vector<MenuItem>, MenuItem>(items, id);
}

const MenuItem* find_menu_item(const std::vector<MenuItem>& items, std::string_view id) {
  return find_in<const std::vector<MenuItem>, const MenuItem>(items, id);
}

base::Result<void> check_menu(const std::vector<MenuItem>& items) {
  std::set<std::string> ids;
  return check_items(items, ids);
}

}  // namespace fw
