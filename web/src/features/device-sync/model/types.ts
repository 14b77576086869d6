// What device sync passes around: the files on the recording device's drive, the
// progress of a scan or sync, and a sync's outcome.

/** One recording on the device's drive. */
export interface DeviceFile {
  /** Absolute path on the desktop; the same text as devicePath in a browser. */
  fullPath: string;
  /** Path below the RECORD folder, "/"-separated. */
  devicePath: string;
  /** First part of devicePath (the file's own name for a file directly in RECORD). */
  folder: string;
  filename: string;
  /** Bytes; 0 when the size could not be read. */
  size: number;
  /** When the file was last written (milliseconds since the epoch), where known. */
  modifiedAt?: number;
  /** Seconds of audio, where the file's header tells. */
  durationSeconds?: number;
  /** The browser's entry of the file, kept for reading and deleting it. */
  fileHandle?: FileSystemFileHandle;
}

/** A drive path on the desktop, the picked folder in a browser. */
export type DriveRoot = string | FileSystemDirectoryHandle;

export type SyncStage = 'scanning' | 'filtering' | 'initializing' | 'uploading' | 'completing';

/** A running scan's or sync's progress; the counts and the file are known only while uploading. */
export interface SyncProgress {
  stage: SyncStage;
  message: string;
  total?: number;
  completed?: number;
  currentFile?: string;
}

export interface FailedDeviceFile {
  devicePath: string;
  error: string;
}

export interface SyncResult {
  successCount: number;
  errorCount: number;
  failedFiles: FailedDeviceFile[];
  message: string;
}

/** The device's first folder level of a relative path. */
export function deviceFileFolder(devicePath: string): string {
  return devicePath.split('/')[0] ?? devicePath;
}
