// What the library imports: audio and video files of these types, between 1 KiB and 1 GiB.
// The table's order matters: the picker's filter and the lists shown to the user follow it.

export const IMPORT_TYPES: readonly { mimeType: string; extension: string }[] = [
  { mimeType: 'audio/mpeg', extension: '.mp3' },
  { mimeType: 'audio/mp4', extension: '.m4a' },
  { mimeType: 'audio/wav', extension: '.wav' },
  { mimeType: 'audio/x-wav', extension: '.wav' },
  { mimeType: 'audio/aac', extension: '.aac' },
  { mimeType: 'audio/ogg', extension: '.ogg' },
  { mimeType: 'audio/webm', extension: '.webm' },
  { mimeType: 'audio/flac', extension: '.flac' },
  { mimeType: 'audio/x-m4a', extension: '.m4a' },
  { mimeType: 'audio/x-ms-wma', extension: '.wma' },
  { mimeType: 'audio/x-aiff', extension: '.aiff' },
  { mimeType: 'audio/x-caf', extension: '.caf' },
  { mimeType: 'video/mp4', extension: '.mp4' },
  { mimeType: 'video/quicktime', extension: '.mov' },
  { mimeType: 'video/x-m4v', extension: '.m4v' },
  { mimeType: 'video/webm', extension: '.webm' },
  { mimeType: 'video/x-matroska', extension: '.mkv' },
  { mimeType: 'video/avi', extension: '.avi' },
];

export const MIN_IMPORT_BYTES = 1_024;
export const MAX_IMPORT_BYTES = 1_073_741_824;

/** Every extension in table order, duplicates kept: the supported-formats message lists them. */
export const IMPORT_EXTENSIONS = IMPORT_TYPES.map((type) => type.extension);

/** The file chooser's filter: the types, then the extensions. */
export const importAcceptList = [
  ...IMPORT_TYPES.map((type) => type.mimeType),
  ...IMPORT_EXTENSIONS,
].join(',');

/** "MP3, M4A, WAV, …": for people. */
export const IMPORT_DISPLAY_LIST = [
  ...new Set(IMPORT_EXTENSIONS.map((extension) => extension.slice(1).toUpperCase())),
].join(', ');

const DROPPED_FILE_TYPES: Record<string, string> = {
  mp3: 'audio/mpeg',
  wav: 'audio/wav',
  m4a: 'audio/x-m4a',
  aac: 'audio/aac',
  ogg: 'audio/ogg',
  webm: 'video/webm',
  flac: 'audio/flac',
  wma: 'audio/x-ms-wma',
  aiff: 'audio/x-aiff',
  caf: 'audio/x-caf',
  mp4: 'video/mp4',
  mov: 'video/quicktime',
  m4v: 'video/x-m4v',
  mkv: 'video/x-matroska',
  avi: 'video/avi',
};

/** A file known only by its path has no type of its own: it follows the extension. */
export function droppedFileMimeType(name: string): string {
  const dot = name.lastIndexOf('.');
  const extension = dot >= 0 ? name.slice(dot + 1).toLowerCase() : '';
  return (
    (Object.hasOwn(DROPPED_FILE_TYPES, extension) && DROPPED_FILE_TYPES[extension]) ||
    'application/octet-stream'
  );
}

/** The last "/"-separated part of a path ("audio-file" when there is none). */
export function fileNameOfPath(path: string): string {
  return path.split('/').pop() || 'audio-file';
}
