// The application's own login item: whether the desktop starts it at login,
// and registering or unregistering it. Statuses and error codes are those
// the rest of the host knows login items by:
//   status 0 not registered, 1 enabled, 2 awaiting the user's approval, 3 not found
//   errors 2 internal failure, 4 authorisation failure, ... (see the host's texts)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "os/autostart.h"

namespace os {

enum class LoginItemStatus : std::int32_t { NotRegistered = 0, Enabled = 1, RequiresApproval = 2, NotFound = 3 };

inline constexpr std::int32_t kLoginItemInternalFailure = 2;
inline constexpr std::int32_t kLoginItemAuthorizationFailure = 4;

class LoginItems {
 public:
  virtual ~LoginItems() = default;
  virtual LoginItemStatus status(const AutostartEntry& app) = 0;
  // Nothing on success, else the error code.
  virtual std::optional<std::int32_t> register_app(const AutostartEntry& app) = 0;
  virtual std::optional<std::int32_t> unregister_app(const AutostartEntry& app) = 0;
};

// The login items the process uses: the desktop's unless a stand-in is installed.
std::shared_ptr<LoginItems> login_items();
// Installs a stand-in; nullptr goes back to the desktop's.
void use_login_items(std::shared_ptr<LoginItems> items);

}  // namespace os
