#include "host/commands/command_catalog.h"

namespace host {

const std::vector<CommandSpec>& command_catalog() {
  using enum Runs;
  using enum ArgType;
  static const std::vector<CommandSpec> catalog = {
      {"get_debug_info", A, {}},
      {"clear_app_cache", A, {}},
      {"get_platform_info", S, {}},
      {"set_recording_state", S, {{"isRecording", Boolean}}},
      {"quit_app", S, {}},
      {"check_permission_status", A, {{"permission", String}}},
      {"check_all_permissions", A, {}},
      {"request_permission", A, {{"permission", String}}},
      {"open_system_settings", A, {{"permission", String}}},
      {"set_autostart_enabled", A, {{"enabled", Boolean}}},
      // Answered at once in the original contract; the archive is written on a
      // worker instead, so a large export cannot freeze the windows.
      {"export_recording_assets", A, {{"zipName", String}, {"entries", Array}, {"outputPath", StringOrNull}}},
      // An archive written one batch of files at a time, so a long export never
      // sits in the page's memory whole.
      {"begin_export_archive", A, {{"zipName", String}, {"outputPath", StringOrNull}}},
      {"add_export_archive_entries", A, {{"archiveId", String}, {"entries", Array}}},
      {"finish_export_archive", A, {{"archiveId", String}}},
      {"cancel_export_archive", A, {{"archiveId", String}}},
      {"get_tolvek_drive_locations", S, {}},
      {"upload_file_to_url", A, {{"filePath", String}, {"url", String}, {"contentType", String}}},
      {"download_audio_file", A, {{"url", String}, {"filename", String}, {"outputPath", StringOrNull}}},
      {"list_audio_apps", S, {}},
      // The audio commands were answered at once in the original contract; they
      // wait on the sound server, so they run on the capture's own thread.
      {"list_mic_devices", A, {}},
      {"start_mic_capture", A, {}},
      {"start_mic_capture_device", A, {{"deviceId", String}}},
      {"stop_mic_capture", A, {}},
      {"is_mic_capturing", A, {}},
      {"start_audio_capture", A, {{"bundleId", String}}},
      {"start_all_audio_capture", A, {}},
      {"stop_audio_capture", A, {}},
      {"is_capturing_audio", A, {}},
      {"start_audio_monitoring", A, {}},
      {"stop_audio_monitoring", S, {}},
      {"is_monitoring_audio", S, {}},
      {"get_default_output_device", A, {}},
      {"start_meeting_detection", S, {}},
      {"stop_meeting_detection", S, {}},
      {"is_detecting_meetings", S, {}},
      {"check_meeting_now", S, {}},
      {"set_meeting_detection_debug", S, {{"enabled", Boolean}}},
      {"is_meeting_detection_debug_enabled", S, {}},
      {"get_automation_denied_browsers", S, {}},
      {"create_overlay_window", A, {}},
      {"show_overlay_window", A, {}},
      {"close_overlay_window", A, {}},
      {"set_overlay_size", A, {{"width", Number}, {"height", Number}}},
      {"set_overlay_ignore_cursor", A, {{"ignore", Boolean}}},
      {"create_notification_window", A, {}},
      {"ensure_notification_window", A, {}},
      {"close_notification_window", A, {}},
      {"set_notification_size", A, {{"width", Number}, {"height", Number}}},
      {"create_popup_window", A, {}},
      {"close_popup_window", A, {}},
      {"set_popup_size", A, {{"width", Number}, {"height", Number}}},
      {"create_auto_record_popup", A, {{"platform", String}, {"platformDisplayName", String}}},
      {"close_auto_record_popup", A, {}},
      {"start_cursor_tracking", A, {}},
      {"stop_cursor_tracking", A, {}},
      {"focus_main_window", A, {}},
      {"hide_main_window", A, {}},
  };
  return catalog;
}

const CommandSpec* find_command_spec(std::string_view name) {
  for (const auto& spec : command_catalog())
    if (name == spec.name) return &spec;
  return nullptr;
}

bool kind_fits(Runs runs, fw::CommandKind kind) {
  if (runs == Runs::S) return kind == fw::CommandKind::Immediate;
  return kind != fw::CommandKind::Immediate;
}

std::vector<std::string> catalog_mismatches(const fw::CommandTable& table) {
  std::vector<std::string> problems;
  for (const auto& name : table.names()) {
    const CommandSpec* spec = find_command_spec(name);
    if (!spec)
      problems.push_back(name + " is not an application command");
    else if (!kind_fits(spec->runs, *table.kind_of(name)))
      problems.push_back(name + std::string(" must run ") +
                         (spec->runs == Runs::S ? "at once on the main thread" : "on the asynchronous runtime"));
  }
  return problems;
}

}  // namespace host
