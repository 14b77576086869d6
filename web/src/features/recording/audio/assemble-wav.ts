// Builds the recording's WAV file from the spooled minutes of both sources, one minute at a
// time, so that neither source is ever read whole: mono when system audio never arrived,
// else both sources mixed into two identical channels.
import { SEGMENT_BYTES, segmentName, type Track } from './pcm-spool';
import type { SpoolFs } from './spool-fs';
import { mixToStereo, WAV_HEADER_BYTES, wavHeader } from './wav';

export interface AssembledWav {
  path: string;
  /** Bytes of the whole file. */
  size: number;
  channels: 1 | 2;
  /** Bytes of samples each source left. */
  inputBytes: number;
  outputBytes: number;
}

async function segmentSizes(fs: SpoolFs, folder: string, track: Track): Promise<number[]> {
  const names = new Set(await fs.list(folder));
  const sizes: number[] = [];
  for (let index = 0; names.has(segmentName(track, index)); index++) {
    sizes.push(await fs.size(fs.join(folder, segmentName(track, index))));
  }
  return sizes;
}

// A minute cut short (by a crash) still starts at its own minute: later samples stay aligned.
const trackBytes = (sizes: number[]) =>
  sizes.length === 0 ? 0 : (sizes.length - 1) * SEGMENT_BYTES + (sizes.at(-1)! & ~1);

const EMPTY = new Uint8Array(0);

async function readSegment(fs: SpoolFs, folder: string, track: Track, index: number) {
  return (await fs.read(fs.join(folder, segmentName(track, index)))) ?? EMPTY;
}

export async function assembleWav(
  fs: SpoolFs,
  folder: string,
  target: string,
): Promise<AssembledWav> {
  const inputSizes = await segmentSizes(fs, folder, 'input');
  const outputSizes = await segmentSizes(fs, folder, 'output');
  const inputBytes = trackBytes(inputSizes);
  const outputBytes = trackBytes(outputSizes);
  const channels = outputBytes > 0 ? 2 : 1;
  const dataLength = channels === 1 ? inputBytes : Math.max(inputBytes, outputBytes) * 2;
  const segments = Math.max(inputSizes.length, outputSizes.length);

  const file = await fs.create(target);
  try {
    await file.write(wavHeader(dataLength, channels));
    for (let index = 0; index < segments; index++) {
      const input = await readSegment(fs, folder, 'input', index);
      const data =
        channels === 1 ? input : mixToStereo(input, await readSegment(fs, folder, 'output', index));
      await file.write(data.length % 2 === 0 ? data : data.subarray(0, data.length - 1));
    }
  } finally {
    await file.close();
  }
  return { path: target, size: WAV_HEADER_BYTES + dataLength, channels, inputBytes, outputBytes };
}
