#include "host/permissions/permission_checker.h"

#include "host/permissions/login_item.h"
#include "modules/permissions/permissions.h"
#include "os/settings_panels.h"

namespace host {

base::Result<PermissionCheckResult> check_permission(PermissionType type) {
  PermissionStatus status = PermissionStatus::NotDetermined;
  switch (type) {
    case PermissionType::Microphone:
      status = status_from_probe_code(checkMicrophonePermission());
      break;
    case PermissionType::ScreenRecording:
      status = status_from_probe_code(checkScreenRecordingPermission());
      break;
    case PermissionType::Accessibility:
      status = status_from_probe_code(checkAccessibilityPermission());
      break;
    case PermissionType::Autostart:
      status = status_from_login_item(login_item_status());
      break;
  }
  return check_result(type, status);
}

base::Result<void> request_permission(PermissionType type) {
  switch (type) {
    case PermissionType::Microphone:
      requestMicrophonePermission();
      return {};
    case PermissionType::ScreenRecording:
      requestScreenRecordingPermission();
      return {};
    case PermissionType::Accessibility:
      requestAccessibilityPermission();
      return {};
    case PermissionType::Autostart:
      return set_autostart_enabled(true);
  }
  return {};
}

base::Result<void> open_permission_settings(PermissionType type) {
  os::SettingsArea area = os::SettingsArea::Microphone;
  switch (type) {
    case PermissionType::Microphone:
      area = os::SettingsArea::Microphone;
      break;
    case PermissionType::ScreenRecording:
      area = os::SettingsArea::ScreenRecording;
      break;
    case PermissionType::Accessibility:
      area = os::SettingsArea::Accessibility;
      break;
    case PermissionType::Autostart:
      area = os::SettingsArea::LoginItems;
      break;
  }
  if (auto error = os::settings_panels()->open(area)) return base::Error{"Failed to open settings: " + *error};
  return {};
}

}  // namespace host
