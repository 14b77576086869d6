// Tests' spoken audio: a sentence said by espeak-ng, as 16 kHz mono WAV, and the words a
// small model hearing that synthetic voice can be expected to catch some of.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const SPOKEN = 'We will send the report to the team on Friday. Thank you for coming.';
export const SPOKEN_WORDS = ['will', 'send', 'report', 'team', 'friday', 'thank', 'coming'];

export function spokenWav(text = SPOKEN): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'standin-spoken-'));
  try {
    execFileSync('espeak-ng', ['-v', 'en-us+f3', '-s', '120', '-w', join(dir, 'spoken.wav'), text]);
    execFileSync('sox', [join(dir, 'spoken.wav'), '-r', '16000', '-c', '1', '-b', '16', join(dir, 'mono.wav')]);
    return readFileSync(join(dir, 'mono.wav'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The WAV file encoded by ffmpeg into the format its extension names (flac, mp3, m4a…). */
export function encodedAs(wav: Buffer, extension: string): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'standin-encoded-'));
  try {
    writeFileSync(join(dir, 'in.wav'), wav);
    execFileSync('ffmpeg', ['-nostdin', '-v', 'error', '-i', join(dir, 'in.wav'), join(dir, `out.${extension}`)]);
    return readFileSync(join(dir, `out.${extension}`));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The mono WAV file with its sound in both channels, as the desktop writes a mixed recording. */
export function doubledToStereo(wav: Buffer): Buffer {
  const dir = mkdtempSync(join(tmpdir(), 'standin-stereo-'));
  try {
    writeFileSync(join(dir, 'mono.wav'), wav);
    execFileSync('sox', [join(dir, 'mono.wav'), join(dir, 'stereo.wav'), 'remix', '1', '1']);
    return readFileSync(join(dir, 'stereo.wav'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** How many of the spoken words the text holds. */
export function wordsCaught(text: string): number {
  return text
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => SPOKEN_WORDS.includes(word)).length;
}
