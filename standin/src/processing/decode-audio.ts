// Audio as the recogniser takes it. Uploads and imports come in every format the desktop
// accepts (MP3, M4A, FLAC, OGG, video files…); WAV goes straight to sox, anything else is
// decoded to 16-bit WAV by ffmpeg first. A file neither can read is a failure the user is
// told about in plain words.
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { wavFormat } from './wav-header.ts';

const run = promisify(execFile);
const RUN_LIMIT_MS = 600_000;

/** A processing failure with a sentence meant for the user; `message` keeps the details. */
export class ProcessingFailure extends Error {
  readonly reason: string;
  constructor(reason: string, details: string) {
    super(details);
    this.reason = reason;
  }
}

export const UNREADABLE_AUDIO = 'The audio in this file could not be read, so there is nothing to transcribe.';

/** A WAV file holding the audio of `input` (the input itself when it already is one). */
export async function decodedWav(input: string, bytes: Buffer, dir: string): Promise<string> {
  if (wavFormat(bytes)) return input;
  const output = join(dir, 'decoded.wav');
  try {
    await run(
      'ffmpeg',
      ['-nostdin', '-v', 'error', '-y', '-i', input, '-vn', '-map', '0:a:0', '-c:a', 'pcm_s16le', '-f', 'wav', output],
      { timeout: RUN_LIMIT_MS, maxBuffer: 1024 * 1024 },
    );
  } catch (cause) {
    const details = (cause as { stderr?: string }).stderr?.trim() || (cause as Error).message;
    throw new ProcessingFailure(UNREADABLE_AUDIO, `ffmpeg could not decode the audio: ${details}`);
  }
  return output;
}

// Channels whose difference is this small next to their level carry the same sound (the
// desktop writes its mixed recording into both channels of a stereo file).
const SAME_SOUND_RATIO = 0.02;

/** Whether two 16-bit mono WAV files hold the same sound. */
export function sameSound(a: Buffer, b: Buffer): boolean {
  if (a.length !== b.length) return false;
  if (a.equals(b)) return true;
  let level = 0;
  let difference = 0;
  for (let offset = 44; offset + 1 < a.length; offset += 2) {
    const left = a.readInt16LE(offset);
    level += Math.abs(left);
    difference += Math.abs(left - b.readInt16LE(offset));
  }
  return level > 0 && difference / level < SAME_SOUND_RATIO;
}
