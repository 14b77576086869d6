// The four permissions the interface asks about, their statuses, and the
// rules that turn a probe's answer into what the interface is told.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/json.h"
#include "framework/bridge/arg_reader.h"
#include "os/login_items.h"

namespace host {

enum class PermissionType { Microphone, ScreenRecording, Accessibility, Autostart };
enum class PermissionStatus { Granted, Denied, NotDetermined, Restricted };

struct PermissionCheckResult {
  PermissionStatus status;
  bool can_request;        // the application may ask the system itself
  bool requires_settings;  // only the user can change it, in the system's settings
};

inline constexpr PermissionType kPermissionTypes[] = {PermissionType::Microphone, PermissionType::ScreenRecording,
                                                      PermissionType::Accessibility, PermissionType::Autostart};

const char* permission_type_text(PermissionType type);
const char* permission_status_text(PermissionStatus status);
// Exact, lower-case texts only.
std::optional<PermissionType> parse_permission_type(std::string_view text);
// The argument "permission"; anything but the four texts is an argument error naming them.
PermissionType read_permission_argument(fw::ArgReader& reader);

// A probe's code: 2 granted, 1 denied, 3 restricted, anything else not determined.
PermissionStatus status_from_probe_code(std::int32_t code);
// Only an enabled login item counts as granted; it is never denied.
PermissionStatus status_from_login_item(os::LoginItemStatus status);
PermissionCheckResult check_result(PermissionType type, PermissionStatus status);

// {status, can_request, requires_settings}, in this order.
base::Json to_json(const PermissionCheckResult& result);

}  // namespace host
