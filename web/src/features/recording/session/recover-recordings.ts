// Recordings a crash or a kill interrupted: their audio is still in the spool folder,
// minute by minute. Once the user who made one is signed in, it becomes a WAV file and
// goes to the outbox like any stopped recording; a folder without audio is removed, and so
// is one whose recording was handed off already (a kill came before its removal) or whose
// removal stopped halfway (its note is written before any audio and removed after it). The
// folders of other users (and of no known user) are left as they are.
import { assembleWav, type AssembledWav } from '../audio/assemble-wav';
import type { SpoolFs } from '../audio/spool-fs';
import { pcmDurationMs } from '../audio/wav';
import { lacksManifest, readManifest, removeSessionFolder } from './recording-manifest';
import { SESSION_WAV } from './session-types';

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
  /** True when the folder's recording is in the outbox already; a failure leaves the folder. */
  handedOff: (sessionId: string) => Promise<boolean>;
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
      if (await lacksManifest(fs, folder)) {
        console.log(`${TAG} Removing ${sessionId}: its removal was cut short`);
        await removeSessionFolder(fs, folder);
        continue;
      }
      if (await options.handedOff(sessionId)) {
        console.log(`${TAG} Removing ${sessionId}: it was handed on already`);
        await removeSessionFolder(fs, folder);
        continue;
      }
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
      await removeSessionFolder(fs, folder);
    } catch (cause) {
      console.error(`${TAG} Could not recover ${sessionId}:`, cause);
    }
  }
  return kept;
}
