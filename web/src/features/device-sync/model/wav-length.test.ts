import { describe, expect, it } from 'vitest';
import { wavSeconds } from './wav-length';

/** A WAV start: RIFF, format chunk (with `extra` bytes of a chunk before data), data chunk. */
function wav({
  byteRate,
  dataSize,
  extra = 0,
}: {
  byteRate: number;
  dataSize: number;
  extra?: number;
}) {
  const bytes = new Uint8Array(44 + (extra ? 8 + extra : 0));
  const view = new DataView(bytes.buffer);
  const put = (at: number, s: string) =>
    [...s].forEach((c, i) => (bytes[at + i] = c.charCodeAt(0)));
  put(0, 'RIFF');
  put(8, 'WAVE');
  put(12, 'fmt ');
  view.setUint32(16, 16, true);
  view.setUint32(28, byteRate, true);
  let at = 36;
  if (extra) {
    put(at, 'LIST');
    view.setUint32(at + 4, extra, true);
    at += 8 + extra;
  }
  put(at, 'data');
  view.setUint32(at + 4, dataSize, true);
  return bytes;
}

describe('wavSeconds', () => {
  it.each([
    // 7.8 s at 22.05 kHz mono, 16 bits: the size alone would say 21 s at 16 kB a second.
    ['22.05 kHz mono', wav({ byteRate: 44_100, dataSize: 343_980 }), 44 + 343_980, 7.8],
    ['16 kHz stereo', wav({ byteRate: 64_000, dataSize: 857_600 }), 44 + 857_600, 13.4],
    [
      'a chunk before the data',
      wav({ byteRate: 32_000, dataSize: 64_000, extra: 26 }),
      44 + 34 + 64_000,
      2,
    ],
    ['no size written', wav({ byteRate: 32_000, dataSize: 0 }), 44 + 96_000, 3],
    ['cut short', wav({ byteRate: 32_000, dataSize: 0xffffffff }), 44 + 32_000, 1],
  ])('%s', (_, head, size, seconds) => expect(wavSeconds(head, size)).toBeCloseTo(seconds, 5));

  it.each([
    ['not RIFF', new TextEncoder().encode('ID3\u0003 some mp3 bytes here')],
    ['no byte rate before the data', wav({ byteRate: 0, dataSize: 10 })],
    [
      'header past the bytes read',
      wav({ byteRate: 32_000, dataSize: 10, extra: 5000 }).subarray(0, 4096),
    ],
    ['empty', new Uint8Array()],
  ])('%s has no length', (_, head) => expect(wavSeconds(head, 100_000)).toBeUndefined());
});
