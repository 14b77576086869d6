// Tests' spoken audio: a sentence said by espeak-ng, as 16 kHz mono WAV, and the words a
// small model hearing that synthetic voice can be expected to catch some of.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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

/** How many of the spoken words the text holds. */
export function wordsCaught(text: string): number {
  return text
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => SPOKEN_WORDS.includes(word)).length;
}
