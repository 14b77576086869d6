// Audio of recordings not yet sent, one file per recording in local_recordings/ of the
// app's data folder. Files stay after the upload; only deleting the recording removes one.
import { audioFileExtension } from '../../../lib/recordings/model/mime';
import {
  copyFile,
  exists,
  mkdir,
  readFile,
  remove,
  rename,
  stat,
  writeFile,
} from '../../../platform/desktop/fs';
import { appDataDir, join } from '../../../platform/desktop/path';
import { isDesktop } from '../../../platform/host';

export const AUDIO_FOLDER = 'local_recordings';
const DESKTOP_ONLY = 'Audio storage is only available in desktop mode';

function requireDesktop(): void {
  if (!isDesktop()) throw new Error(DESKTOP_ONLY);
}

/** The folder of the outbox's audio files. */
export async function recordingAudioFolder(): Promise<string> {
  return join(await appDataDir(), AUDIO_FOLDER);
}

/** Where the recording's audio goes; the folder is made when missing. */
export async function recordingAudioPath(recordingId: string, mimeType: string): Promise<string> {
  const folder = await recordingAudioFolder();
  await mkdir(folder, { recursive: true });
  return join(folder, `${recordingId}.${audioFileExtension(mimeType)}`);
}

/** Writes the recording's audio (replacing a file of that name) and gives its path and size. */
export async function saveRecordingAudio(
  recordingId: string,
  audio: Blob | Uint8Array,
  mimeType: string,
): Promise<{ path: string; size: number }> {
  requireDesktop();
  const path = await recordingAudioPath(recordingId, mimeType);
  const bytes = audio instanceof Uint8Array ? audio : new Uint8Array(await audio.arrayBuffer());
  await writeFile(path, bytes);
  console.log(`[AudioStore] Saved recording ${recordingId} to ${path} (${bytes.length} bytes)`);
  return { path, size: bytes.length };
}

/** Moves a finished file into the folder under the recording's name; gives its path and size. */
export async function moveRecordingAudio(
  recordingId: string,
  from: { path: string; size: number },
  mimeType: string,
): Promise<{ path: string; size: number }> {
  requireDesktop();
  const path = await recordingAudioPath(recordingId, mimeType);
  await rename(from.path, path);
  console.log(`[AudioStore] Saved recording ${recordingId} to ${path} (${from.size} bytes)`);
  return { path, size: from.size };
}

/**
 * Copies a file the user picked or dropped into the folder, on disk: an import of a large
 * file never passes through the page. Gives the copy's path and size.
 */
export async function copyRecordingAudio(
  recordingId: string,
  sourcePath: string,
  mimeType: string,
): Promise<{ path: string; size: number }> {
  requireDesktop();
  const path = await recordingAudioPath(recordingId, mimeType);
  await copyFile(sourcePath, path);
  const { size } = await stat(path);
  console.log(`[AudioStore] Copied recording ${recordingId} to ${path} (${size} bytes)`);
  return { path, size };
}

export async function readRecordingAudio(path: string): Promise<Uint8Array> {
  requireDesktop();
  const bytes = await readFile(path);
  console.log(`[AudioStore] Read ${bytes.length} bytes from ${path}`);
  return bytes;
}

/** False outside the desktop and when the check itself fails. */
export async function recordingAudioExists(path: string): Promise<boolean> {
  if (!isDesktop()) return false;
  try {
    return await exists(path);
  } catch {
    return false;
  }
}

/** Removes the file; one that is already gone is fine. */
export async function deleteRecordingAudio(path: string): Promise<void> {
  requireDesktop();
  try {
    if (await exists(path)) {
      await remove(path);
      console.log(`[AudioStore] Deleted file: ${path}`);
    } else {
      console.log(`[AudioStore] File already deleted or not found: ${path}`);
    }
  } catch (cause) {
    console.error(`[AudioStore] Failed to delete file ${path}:`, cause);
    throw cause;
  }
}
