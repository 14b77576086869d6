// Default names of what the workspace downloads.
import { slugify } from '../../../lib/recordings/model/slugify';

/**
 * "<title slug>-audio.<extension>", the extension taken from the stored file's own name
 * (a dot in a folder of its path is not an extension); "m4a" when it has none.
 */
export function audioDownloadName(title: string | null | undefined, storagePath: string): string {
  const fileName = storagePath.split('/').pop() ?? '';
  const dot = fileName.lastIndexOf('.');
  const extension = dot >= 0 ? fileName.slice(dot + 1) : '';
  return `${slugify(title || 'recording')}-audio.${extension || 'm4a'}`;
}

/** The base of a conversation archive's names: the title's slug, else the recording's id. */
export function conversationBaseName(
  title: string | null | undefined,
  recordingId: string,
): string {
  return title ? slugify(title) : `recording-${recordingId}`;
}
