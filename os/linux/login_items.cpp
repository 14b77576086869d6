#include "os/login_items.h"

#include <cerrno>
#include <iostream>

#include "os/service_slot.h"

namespace os {
namespace {
std::int32_t error_code_of(const std::error_code& error, const char* action) {
  // The code alone reaches the user; the system's own words go to the log.
  std::cerr << "[LoginItem] Could not " << action << " the autostart entry: " << error.message() << std::endl;
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system)
    return kLoginItemAuthorizationFailure;
  return kLoginItemInternalFailure;
}

class XdgLoginItems final : public LoginItems {
 public:
  LoginItemStatus status(const AutostartEntry& app) override {
    return autostart_state(app.id) == AutostartState::Enabled ? LoginItemStatus::Enabled
                                                              : LoginItemStatus::NotRegistered;
  }
  std::optional<std::int32_t> register_app(const AutostartEntry& app) override {
    if (auto error = enable_autostart(app)) return error_code_of(error, "write");
    return std::nullopt;
  }
  std::optional<std::int32_t> unregister_app(const AutostartEntry& app) override {
    if (auto error = disable_autostart(app.id)) return error_code_of(error, "remove");
    return std::nullopt;
  }
};

constinit ServiceSlot<LoginItems, XdgLoginItems> slot;
}  // namespace

std::shared_ptr<LoginItems> login_items() { return slot.get(); }
void use_login_items(std::shared_ptr<LoginItems> items) { slot.set(std::move(items)); }

}  // namespace os
