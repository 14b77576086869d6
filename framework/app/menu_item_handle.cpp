#include "framework/app/menu_item_handle.h"

#include "framework/app/app.h"

namespace fw {

base::Result<void> MenuItemHandle::set_text(std::string text) const {
  Backend& backend = app_->backend();
  if (!backend.is_main_thread()) {
    backend.post([backend = &backend, owner = owner_, id = id_, text = std::move(text)] {
      (void)backend->set_menu_item_text(owner, id, text);
    });
    return {};
  }
  return backend.set_menu_item_text(owner_, id_, text);
}

base::Result<void> MenuItemHandle::set_checked(bool checked) const {
  Backend& backend = app_->backend();
  if (!backend.is_main_thread()) {
    backend.post([backend = &backend, owner = owner_, id = id_, checked] {
      (void)backend->set_menu_item_checked(owner, id, checked);
    });
    return {};
  }
  return backend.set_menu_item_checked(owner_, id_, checked);
}

base::Result<bool> MenuItemHandle::is_checked() const { return app_->backend().menu_item_checked(owner_, id_); }

}  // namespace fw
