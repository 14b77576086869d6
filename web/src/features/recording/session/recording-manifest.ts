// The note a recording leaves in its spool folder, so that audio of a recording the app
// never finished (a crash, a kill, a power cut) can be handed to the outbox at the next start.
import type { SpoolFs } from '../audio/spool-fs';

export const MANIFEST_FILE = 'session.json';

export interface RecordingManifest {
  sessionId: string;
  /** Milliseconds since the epoch. */
  startTime: number;
  /** Who was signed in when the recording began. */
  userId: string | null;
}

export async function writeManifest(fs: SpoolFs, folder: string, manifest: RecordingManifest) {
  await fs.writeText(fs.join(folder, MANIFEST_FILE), JSON.stringify(manifest));
}

export async function readManifest(fs: SpoolFs, folder: string): Promise<RecordingManifest | null> {
  const text = await fs.readText(fs.join(folder, MANIFEST_FILE)).catch(() => null);
  if (!text) return null;
  try {
    const value = JSON.parse(text) as Partial<RecordingManifest>;
    if (typeof value.sessionId !== 'string' || typeof value.startTime !== 'number') return null;
    return {
      sessionId: value.sessionId,
      startTime: value.startTime,
      userId: typeof value.userId === 'string' ? value.userId : null,
    };
  } catch {
    return null;
  }
}

/**
 * Removes a recording's spool folder, its note last: a removal cut short (a kill, a failed
 * delete) leaves either the whole note or nothing that looks like a recording.
 */
export async function removeSessionFolder(fs: SpoolFs, folder: string): Promise<void> {
  for (const name of await fs.list(folder)) {
    if (name !== MANIFEST_FILE) await fs.remove(fs.join(folder, name));
  }
  await fs.remove(fs.join(folder, MANIFEST_FILE));
  await fs.remove(folder);
}

/** True when the folder has no note at all (as opposed to one that cannot be read). */
export async function lacksManifest(fs: SpoolFs, folder: string): Promise<boolean> {
  return (await fs.readText(fs.join(folder, MANIFEST_FILE))) === null;
}
