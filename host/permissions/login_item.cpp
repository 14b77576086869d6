#include "host/permissions/login_item.h"

#include "host/manifest/app_config.h"
#include "os/system_info.h"

namespace host {

os::AutostartEntry main_app_login_item() { return {kIdentifier, "Tolvek", os::current_executable(), {}}; }

os::LoginItemStatus login_item_status() { return os::login_items()->status(main_app_login_item()); }

std::string login_item_error_text(std::int32_t code) {
  switch (code) {
    case 2:
      return "InternalFailure";
    case 3:
      return "InvalidSignature";
    case 4:
      return "AuthorizationFailure";
    case 5:
      return "ToolNotValid";
    case 6:
      return "JobNotFound";
    case 7:
      return "ServiceUnavailable";
    case 8:
      return "JobPlistNotFound";
    case 9:
      return "JobMustBeEnabled";
    case 10:
      return "InvalidPlist";
    case 11:
      return "LaunchDeniedByUser";
    case 12:
      return "AlreadyRegistered";
    default:
      return "Unknown(" + std::to_string(code) + ")";
  }
}

base::Result<void> set_autostart_enabled(bool enabled) {
  auto items = os::login_items();
  auto app = main_app_login_item();
  if (enabled) {
    if (items->status(app) == os::LoginItemStatus::Enabled) return {};
    if (auto error = items->register_app(app))
      return base::Error{"Failed to enable auto-start: " + login_item_error_text(*error)};
    return {};
  }
  if (auto error = items->unregister_app(app))
    return base::Error{"Failed to disable auto-start: " + login_item_error_text(*error)};
  return {};
}

}  // namespace host
