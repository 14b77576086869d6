// A scriptable login item: any status, register and unregister failing with
// any error code, and a record of the calls. Thread-safe.
#pragma once

#include <mutex>

#include "os/login_items.h"

namespace os::sim {

class LoginItemsSim final : public LoginItems {
 public:
  // --- script (defaults: not registered; registering enables it)
  void set_status(LoginItemStatus status);
  // The status a successful register leaves (RequiresApproval: the user must still agree).
  void set_status_after_register(LoginItemStatus status);
  void fail_register(std::optional<std::int32_t> code);
  void fail_unregister(std::optional<std::int32_t> code);

  // --- observe
  int register_calls() const;
  int unregister_calls() const;
  std::optional<AutostartEntry> last_registered() const;

  LoginItemStatus status(const AutostartEntry& app) override;
  std::optional<std::int32_t> register_app(const AutostartEntry& app) override;
  std::optional<std::int32_t> unregister_app(const AutostartEntry& app) override;

 private:
  mutable std::mutex mutex_;  // guards everything below
  LoginItemStatus status_ = LoginItemStatus::NotRegistered;
  LoginItemStatus status_after_register_ = LoginItemStatus::Enabled;
  std::optional<std::int32_t> register_error_, unregister_error_;
  int register_calls_ = 0, unregister_calls_ = 0;
  std::optional<AutostartEntry> last_registered_;
};

}  // namespace os::sim
