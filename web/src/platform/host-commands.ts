// The host's application commands: each name with the keys and types of its arguments
// and the type of its answer. The host holds the same list (names, argument keys and
// their types) in host/commands/command_catalog.cpp and a test keeps the two equal, so a
// command added on one side is added on the other. Plugin commands ("plugin:…") are
// not listed: their wrappers in platform/desktop name their own types.
import type { PermissionCheckResult, PermissionType, PlatformInfo } from './desktop/permissions';

export interface DebugInfo {
  is_development: boolean;
  platform: string;
  version: string;
  db_path: string;
}

/** One file of an archive: its name, and its bytes in standard Base64. */
export interface ExportFile {
  filename: string;
  data: string;
}

export interface AudioApp {
  bundleId: string;
  name: string;
  processId: number;
}

export interface MicDevice {
  id: string;
  name: string;
  isDefault: boolean;
}

export interface MicCaptureResult {
  deviceName: string;
  usedFallback: boolean;
}

export interface DetectedMeeting {
  platform: string;
  title: string | null;
  url: string | null;
  bundleId: string | null;
  source: 'native_app' | 'browser';
}

/** How the host reads an argument; "string or null" may also be left out. */
export type ArgKind = 'boolean' | 'string' | 'string or null' | 'number' | 'array';

type KindOf<T> = [T] extends [boolean]
  ? 'boolean'
  : [T] extends [string]
    ? 'string'
    : [T] extends [number]
      ? 'number'
      : [T] extends [readonly unknown[]]
        ? 'array'
        : [T] extends [string | null | undefined]
          ? 'string or null'
          : never;

type ArgKinds<Args> = { readonly [K in keyof Args]-?: KindOf<Args[K]> };

/** A command's argument kinds at run time; its argument and answer types for the compiler. */
export interface HostCommand<Args, Result> {
  readonly args: ArgKinds<Args>;
  readonly types?: { args: Args; result: Result };
}

type NoArgs = Record<never, never>;

// The kinds must name every key of Args, each with the kind its type has, so the list
// the test compares with the host cannot drift from the types the callers see.
function command<Args extends object = NoArgs, Result = null>(
  args: ArgKinds<Args>,
): HostCommand<Args, Result> {
  return { args };
}

const noArgs = {} as const;
const size = { width: 'number', height: 'number' } as const;

export const hostCommands = {
  get_debug_info: command<NoArgs, DebugInfo>(noArgs),
  clear_app_cache: command(noArgs),
  get_platform_info: command<NoArgs, PlatformInfo>(noArgs),
  set_recording_state: command<{ isRecording: boolean }>({ isRecording: 'boolean' }),
  /** Ends the app; sent once a recording is saved after "quit-requested". */
  quit_app: command(noArgs),
  check_permission_status: command<{ permission: PermissionType }, PermissionCheckResult>({
    permission: 'string',
  }),
  check_all_permissions: command<NoArgs, Record<PermissionType, PermissionCheckResult>>(noArgs),
  request_permission: command<{ permission: PermissionType }>({ permission: 'string' }),
  open_system_settings: command<{ permission: PermissionType }>({ permission: 'string' }),
  set_autostart_enabled: command<{ enabled: boolean }>({ enabled: 'boolean' }),
  /** Answers the written archive's path. */
  export_recording_assets: command<
    { zipName: string; entries: ExportFile[]; outputPath?: string | null },
    string
  >({ zipName: 'string', entries: 'array', outputPath: 'string or null' }),
  /** Opens an archive to be written in steps; answers its id (good in this window only). */
  begin_export_archive: command<{ zipName: string; outputPath?: string | null }, string>({
    zipName: 'string',
    outputPath: 'string or null',
  }),
  /** Writes the files into the archive before answering. */
  add_export_archive_entries: command<{ archiveId: string; entries: ExportFile[] }>({
    archiveId: 'string',
    entries: 'array',
  }),
  /** Answers the written archive's path. */
  finish_export_archive: command<{ archiveId: string }, string>({ archiveId: 'string' }),
  cancel_export_archive: command<{ archiveId: string }>({ archiveId: 'string' }),
  get_tolvek_drive_locations: command<NoArgs, string[]>(noArgs),
  upload_file_to_url: command<{ filePath: string; url: string; contentType: string }>({
    filePath: 'string',
    url: 'string',
    contentType: 'string',
  }),
  /** Answers the saved file's path. */
  download_audio_file: command<
    { url: string; filename: string; outputPath?: string | null },
    string
  >({ url: 'string', filename: 'string', outputPath: 'string or null' }),
  list_audio_apps: command<NoArgs, AudioApp[]>(noArgs),
  list_mic_devices: command<NoArgs, MicDevice[]>(noArgs),
  start_mic_capture: command<NoArgs, MicCaptureResult>(noArgs),
  start_mic_capture_device: command<{ deviceId: string }, MicCaptureResult>({
    deviceId: 'string',
  }),
  stop_mic_capture: command(noArgs),
  is_mic_capturing: command<NoArgs, boolean>(noArgs),
  start_audio_capture: command<{ bundleId: string }>({ bundleId: 'string' }),
  start_all_audio_capture: command(noArgs),
  stop_audio_capture: command(noArgs),
  is_capturing_audio: command<NoArgs, boolean>(noArgs),
  start_audio_monitoring: command(noArgs),
  stop_audio_monitoring: command(noArgs),
  is_monitoring_audio: command<NoArgs, boolean>(noArgs),
  get_default_output_device: command<NoArgs, string | null>(noArgs),
  start_meeting_detection: command(noArgs),
  stop_meeting_detection: command(noArgs),
  is_detecting_meetings: command<NoArgs, boolean>(noArgs),
  check_meeting_now: command<NoArgs, DetectedMeeting | null>(noArgs),
  set_meeting_detection_debug: command<{ enabled: boolean }>({ enabled: 'boolean' }),
  is_meeting_detection_debug_enabled: command<NoArgs, boolean>(noArgs),
  get_automation_denied_browsers: command<NoArgs, string[]>(noArgs),
  create_overlay_window: command(noArgs),
  show_overlay_window: command(noArgs),
  close_overlay_window: command(noArgs),
  set_overlay_size: command<{ width: number; height: number }>(size),
  set_overlay_ignore_cursor: command<{ ignore: boolean }>({ ignore: 'boolean' }),
  create_notification_window: command(noArgs),
  ensure_notification_window: command(noArgs),
  close_notification_window: command(noArgs),
  set_notification_size: command<{ width: number; height: number }>(size),
  create_popup_window: command(noArgs),
  close_popup_window: command(noArgs),
  set_popup_size: command<{ width: number; height: number }>(size),
  create_auto_record_popup: command<{ platform: string; platformDisplayName: string }>({
    platform: 'string',
    platformDisplayName: 'string',
  }),
  close_auto_record_popup: command(noArgs),
  start_cursor_tracking: command(noArgs),
  stop_cursor_tracking: command(noArgs),
  focus_main_window: command(noArgs),
  hide_main_window: command(noArgs),
};

type Commands = typeof hostCommands;
export type HostCommandName = keyof Commands;
type TypesOf<C extends HostCommandName> = NonNullable<Commands[C]['types']>;
export type HostCommandArgs<C extends HostCommandName> = TypesOf<C>['args'];
export type HostCommandResult<C extends HostCommandName> = TypesOf<C>['result'];

/** The argument list of `invoke` for a command: optional when it takes nothing. */
export type HostCommandArgList<C extends HostCommandName> = keyof HostCommandArgs<C> extends never
  ? [args?: HostCommandArgs<C>]
  : [args: HostCommandArgs<C>];
