// Recordings a crash or a kill interrupted: their audio is still in the spool folder,
// minute by minute. Once the user who made one is signed in, it becomes a WAV file and
// goes to the outbox like any stopped recording; a folder without audio is removed. The
// folders of other users (and of no known user) are left as they are.
import { assembleWav, type AssembledWav } from '../audio/assemble-wav';
import type { SpoolFs } from '../audio/spool-fs';
import { pcmDurationMs } from '../audio/wav';
import { readManifest } from './recording-manifest';
import { SESSION_WAV } from './recording-session';

const TAG = '[RecordingRecovery]';

export interface InterruptedRecording {
  sessionId: string;
  wav: AssembledWav;
  /** Milliseconds of audio. */
  duration: number;
  /** Milliseconds since the epoch; when the folder has no note, when recovery found it. */
  startTime: number;
  userId: string;
}

export interface RecoveryOptions {
  /** The signed-in user: only recordings they made are handed on. */
  owner: string;
  /** Folders of recordings running now are left alone. */
  isActive: (sessionId: string) => boolean;
  /** Hands the file to the outbox; a failure leaves the folder for the next start. */
  keep: (recording: InterruptedRecording) => Promise<void>;
}

/** Gives the number of recordings handed on. */
export async function recoverInterruptedRecordings(
  fs: SpoolFs,
  root: string,
  options: RecoveryOptions,
): Promise<number> {
  let kept = 0;
  for (const sessionId of await fs.list(root)) {
    if (options.isActive(sessionId)) continue;
    const folder = fs.join(root, sessionId);
    try {
      const manifest = await readManifest(fs, folder);
      const owner = manifest?.userId ?? null;
      if (owner !== null && owner !== options.owner) continue;
      const wav = await assembleWav(fs, folder, fs.join(folder, SESSION_WAV));
      const audioBytes = Math.max(wav.inputBytes, wav.outputBytes);
      if (audioBytes > 0 && owner === null) {
        console.warn(`${TAG} Leaving ${sessionId}: it names no user`);
        continue;
      }
      if (audioBytes > 0) {
        console.log(`${TAG} Handing on interrupted recording ${sessionId} (${wav.size} bytes)`);
        await options.keep({
          sessionId,
          wav,
          duration: pcmDurationMs(audioBytes),
          startTime: manifest?.startTime ?? Date.now(),
          userId: options.owner,
        });
        kept += 1;
      }
      await fs.remove(folder);
    } catch (cause) {
      console.error(`${TAG} Could not recover ${sessionId}:`, cause);
    }
  }
  return kept;
}
