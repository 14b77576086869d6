// One item of a menu that the backend built, to change it after the fact
// (a tray text that follows the application's state, a check mark).
// Copyable. Main thread, except set_text and set_checked: called on another
// thread they are carried out later on the main thread and answer success.
#pragma once

#include <string>

#include "base/result.h"
#include "framework/app/menu.h"

namespace fw {

class App;

class MenuItemHandle {
 public:
  MenuItemHandle(App& app, MenuOwner owner, std::string id)
      : app_(&app), owner_(std::move(owner)), id_(std::move(id)) {}

  const MenuOwner& owner() const { return owner_; }
  const std::string& id() const { return id_; }

  base::Result<void> set_text(std::string text) const;
  base::Result<void> set_checked(bool checked) const;
  base::Result<bool> is_checked() const;

 private:
  App* app_;
  MenuOwner owner_;
  std::string id_;
};

}  // namespace fw
