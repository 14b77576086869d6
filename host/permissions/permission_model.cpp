#include "host/permissions/permission_model.h"

#include <string>

namespace host {

const char* permission_type_text(PermissionType type) {
  switch (type) {
    case PermissionType::Microphone:
      return "microphone";
    case PermissionType::ScreenRecording:
      return "screenrecording";
    case PermissionType::Accessibility:
      return "accessibility";
    case PermissionType::Autostart:
      return "autostart";
  }
  return "";
}

const char* permission_status_text(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::Granted:
      return "granted";
    case PermissionStatus::Denied:
      return "denied";
    case PermissionStatus::NotDetermined:
      return "notdetermined";
    case PermissionStatus::Restricted:
      return "restricted";
  }
  return "";
}

std::optional<PermissionType> parse_permission_type(std::string_view text) {
  for (auto type : kPermissionTypes)
    if (text == permission_type_text(type)) return type;
  return std::nullopt;
}

PermissionType read_permission_argument(fw::ArgReader& reader) {
  auto text = reader.required<std::string>("permission");
  if (!reader.ok()) return PermissionType::Microphone;
  auto type = parse_permission_type(text);
  if (!type) {
    reader.reject("permission", "unknown variant `" + text +
                                    "`, expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`");
    return PermissionType::Microphone;
  }
  return *type;
}

PermissionStatus status_from_probe_code(std::int32_t code) {
  switch (code) {
    case 2:
      return PermissionStatus::Granted;
    case 1:
      return PermissionStatus::Denied;
    case 3:
      return PermissionStatus::Restricted;
    default:
      return PermissionStatus::NotDetermined;
  }
}

PermissionStatus status_from_login_item(os::LoginItemStatus status) {
  return status == os::LoginItemStatus::Enabled ? PermissionStatus::Granted : PermissionStatus::NotDetermined;
}

PermissionCheckResult check_result(PermissionType type, PermissionStatus status) {
  const bool askable = type == PermissionType::Microphone || type == PermissionType::Autostart;
  PermissionCheckResult result{status, false, false};
  result.can_request = askable && status == PermissionStatus::NotDetermined;
  if (askable)
    result.requires_settings = status == PermissionStatus::Denied || status == PermissionStatus::Restricted;
  else
    result.requires_settings = status != PermissionStatus::Granted;
  return result;
}

base::Json to_json(const PermissionCheckResult& result) {
  base::Json json;
  json["status"] = permission_status_text(result.status);
  json["can_request"] = result.can_request;
  json["requires_settings"] = result.requires_settings;
  return json;
}

}  // namespace host
