#include "os/sim/login_items_sim.h"

namespace os::sim {

void LoginItemsSim::set_status(LoginItemStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}
void LoginItemsSim::set_status_after_register(LoginItemStatus status) {
  std::lock_guard lock(mutex_);
  status_after_register_ = status;
}
void LoginItemsSim::fail_register(std::optional<std::int32_t> code) {
  std::lock_guard lock(mutex_);
  register_error_ = code;
}
void LoginItemsSim::fail_unregister(std::optional<std::int32_t> code) {
  std::lock_guard lock(mutex_);
  unregister_error_ = code;
}
int LoginItemsSim::register_calls() const {
  std::lock_guard lock(mutex_);
  return register_calls_;
}
int LoginItemsSim::unregister_calls() const {
  std::lock_guard lock(mutex_);
  return unregister_calls_;
}
std::optional<AutostartEntry> LoginItemsSim::last_registered() const {
  std::lock_guard lock(mutex_);
  return last_registered_;
}

LoginItemStatus LoginItemsSim::status(const AutostartEntry&) {
  std::lock_guard lock(mutex_);
  return status_;
}

std::optional<std::int32_t> LoginItemsSim::register_app(const AutostartEntry& app) {
  std::lock_guard lock(mutex_);
  ++register_calls_;
  if (register_error_) return register_error_;
  status_ = status_after_register_;
  last_registered_ = app;
  return std::nullopt;
}

std::optional<std::int32_t> LoginItemsSim::unregister_app(const AutostartEntry&) {
  std::lock_guard lock(mutex_);
  ++unregister_calls_;
  if (unregister_error_) return unregister_error_;
  status_ = LoginItemStatus::NotRegistered;
  return std::nullopt;
}

}  // namespace os::sim
