// Audio of recordings not yet sent, one file per recording in local_recordings/ of the
// app's data folder. Files stay after the upload; only deleting the recording removes one.
import { audioFileExtension } from '../../../lib/recordings/model/mime';
import { exists, mkdir, readFile, remove, writeFile } from '../../../platform/desktop/fs';
import { appDataDir, join } from '../../../platform/desktop/path';
import { isDesktop } from '../../../platform/host';

export const AUDIO_FOLDER = 'local_recordings';
const DESKTOP_ONLY = 'Audio storage is only available in desktop mode';

function requireDesktop(): void {
  if (!isDesktop()) throw new Error(DESKTOP_ONLY);
}

async function audioFolder(): Promise<string> {
  return join(await appDataDir(), AUDIO_FOLDER);
}

/** Writes the recording's audio (replacing a file of that name) and gives its path and size. */
export async function saveRecordingAudio(
  recordingId: string,
  audio: Blob | Uint8Array,
  mimeType: string,
): Promise<{ path: string; size: number }> {
  requireDesktop();
  const folder = await audioFolder();
  await mkdir(folder, { recursive: true });
  const path = await join(folder, `${recordingId}.${audioFileExtension(mimeType)}`);
  const bytes = audio instanceof Uint8Array ? audio : new Uint8Array(await audio.arrayBuffer());
  await writeFile(path, bytes);
  console.log(`[AudioStore] Saved recording ${recordingId} to ${path} (${bytes.length} bytes)`);
  return { path, size: bytes.length };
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
