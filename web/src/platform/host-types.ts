// The shapes the host answers commands with and sends in its events.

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

/** The payload of "mic-audio-data" and "system-audio-data": 16-bit PCM in standard Base64. */
export interface AudioDataPayload {
  data: string;
  length: number;
  sample_rate: number;
}

/**
 * The payload of "audio-capture-lost" (the sound server went away and the capture records
 * nothing) and "audio-capture-restored" (it records again). The microphone's capture also
 * stops when its device goes away with none in its place (`reason` "microphone-disconnected"),
 * and records again when it goes over to another microphone (`deviceName`).
 */
export interface AudioCaptureNotice {
  source: 'microphone' | 'system';
  reason?: 'microphone-disconnected';
  deviceName?: string;
}
