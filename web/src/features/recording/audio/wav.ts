// WAV files of a recording: a 44-byte header, then 16-bit little-endian PCM at 16 kHz.
// The header always states 16 kHz, whatever rate the audio events reported, because the
// host resamples everything it sends to that rate.
export const WAV_SAMPLE_RATE = 16_000;
export const WAV_HEADER_BYTES = 44;
export const WAV_MIME_TYPE = 'audio/wav';

function writeText(view: DataView, offset: number, text: string): void {
  for (let i = 0; i < text.length; i++) view.setUint8(offset + i, text.charCodeAt(i));
}

/** The header of a PCM file holding `dataLength` bytes of samples in `channels` channels. */
export function wavHeader(dataLength: number, channels: 1 | 2): Uint8Array {
  const header = new Uint8Array(WAV_HEADER_BYTES);
  const view = new DataView(header.buffer);
  writeText(view, 0, 'RIFF');
  view.setUint32(4, 36 + dataLength, true);
  writeText(view, 8, 'WAVE');
  writeText(view, 12, 'fmt ');
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, channels, true);
  view.setUint32(24, WAV_SAMPLE_RATE, true);
  view.setUint32(28, WAV_SAMPLE_RATE * channels * 2, true);
  view.setUint16(32, channels * 2, true);
  view.setUint16(34, 16, true);
  writeText(view, 36, 'data');
  view.setUint32(40, dataLength, true);
  return header;
}

export function concatBytes(blocks: readonly Uint8Array[]): Uint8Array {
  const total = blocks.reduce((sum, block) => sum + block.length, 0);
  const joined = new Uint8Array(total);
  let offset = 0;
  for (const block of blocks) {
    joined.set(block, offset);
    offset += block.length;
  }
  return joined;
}

/** A one-channel file of the blocks in order. */
export function monoWav(blocks: readonly Uint8Array[]): Uint8Array {
  const data = concatBytes(blocks);
  return concatBytes([wavHeader(data.length, 1), data]);
}

const sampleCount = (bytes: Uint8Array) => bytes.length >> 1;

function sampleAt(view: DataView, count: number, index: number): number {
  return index < count ? view.getInt16(index * 2, true) : 0;
}

/**
 * Two-channel frames of the two sources mixed, sample by sample from their first sample:
 * the mean of both (0 past the end of the shorter one), rounded half up, on both sides.
 * Bytes of the longer source decide the length.
 */
export function mixToStereo(input: Uint8Array, output: Uint8Array): Uint8Array {
  const inCount = sampleCount(input);
  const outCount = sampleCount(output);
  const frames = Math.max(inCount, outCount);
  const mixed = new Uint8Array(frames * 4);
  const a = new DataView(input.buffer, input.byteOffset, input.byteLength);
  const b = new DataView(output.buffer, output.byteOffset, output.byteLength);
  const target = new DataView(mixed.buffer);
  for (let i = 0; i < frames; i++) {
    const sum = sampleAt(a, inCount, i) + sampleAt(b, outCount, i);
    const mean = Math.min(32767, Math.max(-32768, Math.floor((sum + 1) / 2)));
    target.setInt16(i * 4, mean, true);
    target.setInt16(i * 4 + 2, mean, true);
  }
  return mixed;
}

/** Samples in a mono stream of this many bytes, as milliseconds at 16 kHz. */
export function pcmDurationMs(bytes: number): number {
  return Math.round(((bytes >> 1) / WAV_SAMPLE_RATE) * 1000);
}
