// File extensions by MIME type. Three tables on purpose: the local file keeps the closest
// extension, while the two storage keys follow what the service's processing accepts
// for each upload path.

const CLOUD_KEY: Record<string, string> = {
  'audio/webm': 'webm',
  'audio/ogg': 'ogg',
  'audio/mp4': 'm4a',
  'audio/mpeg': 'mp3',
  'audio/wav': 'wav',
  'audio/x-wav': 'wav',
  'audio/aac': 'aac',
  'audio/flac': 'flac',
  'audio/x-m4a': 'm4a',
};

// The local file also keeps a video container's own extension.
const AUDIO_FILE: Record<string, string> = {
  ...CLOUD_KEY,
  'video/mp4': 'mp4',
  'video/quicktime': 'mov',
  'video/webm': 'webm',
};

const DIRECT_UPLOAD: Record<string, string> = {
  'audio/webm': 'webm',
  'audio/ogg': 'ogg',
  'audio/mp4': 'm4a',
  'audio/mpeg': 'mp3',
  'audio/wav': 'wav',
};

// Recorders name their types with parameters ("audio/webm;codecs=opus") and any letter
// case; the parameters say nothing about the container, which is what the extension names.
function essence(mimeType: string): string {
  return (mimeType.split(';')[0] ?? '').trim().toLowerCase();
}

function lookup(table: Record<string, string>, mimeType: string, fallback: string): string {
  const key = essence(mimeType);
  return (Object.hasOwn(table, key) && table[key]) || fallback;
}

/** The extension of the local audio file in local_recordings/. */
export function audioFileExtension(mimeType: string): string {
  return lookup(AUDIO_FILE, mimeType, 'wav');
}

/** The extension of the storage key the outbox worker asks for. */
export function cloudKeyExtension(mimeType: string): string {
  return lookup(CLOUD_KEY, mimeType, 'wav');
}

/** The extension of the storage key of the browser's direct upload. */
export function directUploadExtension(mimeType: string): string {
  return lookup(DIRECT_UPLOAD, mimeType, 'webm');
}
