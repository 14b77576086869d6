// Audio files placed in the outbox folder whose row is not committed yet. A hand-off notes
// the file's path before it moves or writes the file, and its row's transaction forgets it:
// a path still noted at the next start belongs to a hand-off that a kill or a failed write
// ended, and its file (a copy of a recording that is still in its spool folder or is handed
// on again) is removed. Files a row refers to and files of sent recordings, whose rows are
// gone, are never noted and never touched.
import { getDatabase } from '../../../lib/local-database';
import { exists, remove } from '../../../platform/desktop/fs';
import { recordingAudioFolder } from './audio-store';

const TAG = '[AudioStore]';

export const UncommittedAudioStatements = {
  note: 'INSERT OR REPLACE INTO uncommitted_audio_files (path) VALUES ($1)',
  forget: 'DELETE FROM uncommitted_audio_files WHERE path = $1',
  list: 'SELECT path FROM uncommitted_audio_files',
  referenced: 'SELECT 1 FROM local_recordings WHERE local_audio_path = $1 LIMIT 1',
} as const;

/** Notes `path` before its file is placed. */
export async function noteUncommittedAudio(path: string): Promise<void> {
  const db = await getDatabase();
  await db?.execute(UncommittedAudioStatements.note, [path]);
}

/** Forgets `path` once its file is gone again (a failed hand-off moved it back). */
export async function forgetUncommittedAudio(path: string): Promise<void> {
  const db = await getDatabase();
  await db?.execute(UncommittedAudioStatements.forget, [path]);
}

async function removeAll(): Promise<number> {
  const db = await getDatabase();
  if (!db) return 0;
  const folder = await recordingAudioFolder();
  let removed = 0;
  for (const { path } of await db.select<{ path: string }>(UncommittedAudioStatements.list)) {
    try {
      const referenced = await db.select(UncommittedAudioStatements.referenced, [path]);
      // Only files of the outbox folder itself, and never one a row refers to.
      const ours = path.startsWith(`${folder}/`) && !path.slice(folder.length + 1).includes('/');
      if (referenced.length === 0 && ours && (await exists(path))) {
        await remove(path);
        removed += 1;
        console.log(`${TAG} Removed audio whose recording was never saved: ${path}`);
      }
      await db.execute(UncommittedAudioStatements.forget, [path]);
    } catch (cause) {
      console.error(`${TAG} Could not remove unsaved audio ${path}:`, cause);
    }
  }
  return removed;
}

let sweep: Promise<number> | null = null;

/**
 * Removes, once per start, the files of hand-offs that never committed their rows. Every
 * hand-off waits for it first, so it never sees one half-way; gives how many files went.
 */
export function removeUncommittedAudio(): Promise<number> {
  sweep ??= removeAll().catch((cause: unknown) => {
    console.error(`${TAG} Could not look for unsaved audio:`, cause);
    return 0;
  });
  return sweep;
}
