// The user's meeting preferences in local storage. Unreadable values (and a storage
// that refuses access) fall back to the defaults: detection on, automatic recording off.
export const SETTINGS_KEYS = {
  enabled: 'tolvek-meeting-detection-enabled',
  autoRecord: 'tolvek-meeting-auto-record-enabled',
  mutedPlatforms: 'tolvek-meeting-detection-muted-platforms',
} as const;

/** Ids of apps the user asked never to be offered; only read here. */
export const MUTED_APPS_KEY = 'tolvek-muted-apps';

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch (cause) {
    console.warn('[MeetingDetection] Failed to store setting:', key, cause);
  }
}

/** A stored JSON array of texts as a set; anything else gives the empty set. */
export function readIdSet(key: string): Set<string> {
  const text = read(key);
  if (text === null) return new Set();
  try {
    const value: unknown = JSON.parse(text);
    if (!Array.isArray(value)) return new Set();
    return new Set(value.filter((item): item is string => typeof item === 'string'));
  } catch {
    return new Set();
  }
}

export function readDetectionEnabled(): boolean {
  return read(SETTINGS_KEYS.enabled) !== 'false';
}

export function readAutoRecordEnabled(): boolean {
  return read(SETTINGS_KEYS.autoRecord) === 'true';
}

export function storeDetectionEnabled(on: boolean): void {
  write(SETTINGS_KEYS.enabled, String(on));
}

export function storeAutoRecordEnabled(on: boolean): void {
  write(SETTINGS_KEYS.autoRecord, String(on));
}

export function storeMutedPlatforms(platforms: ReadonlySet<string>): void {
  write(SETTINGS_KEYS.mutedPlatforms, JSON.stringify([...platforms]));
}
