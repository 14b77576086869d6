import { describe, expect, it } from 'vitest';
import { assembleWav } from './assemble-wav';
import { MemorySpoolFs } from './memory-spool-fs';
import { FLUSH_BYTES, PcmSpool, SEGMENT_BYTES } from './pcm-spool';
import { mixToStereo, monoWav } from './wav';

const pcm = (samples: number[]) => new Uint8Array(Int16Array.from(samples).buffer);
const samplesOf = (bytes: Uint8Array) =>
  Array.from(new Int16Array(bytes.buffer, bytes.byteOffset, bytes.length >> 1));
const header = (file: Uint8Array) => {
  const view = new DataView(file.buffer, file.byteOffset);
  const text = (offset: number) => String.fromCharCode(...file.subarray(offset, offset + 4));
  return {
    riff: text(0),
    riffSize: view.getUint32(4, true),
    wave: text(8),
    fmt: text(12),
    format: view.getUint16(20, true),
    channels: view.getUint16(22, true),
    rate: view.getUint32(24, true),
    byteRate: view.getUint32(28, true),
    blockAlign: view.getUint16(32, true),
    bits: view.getUint16(34, true),
    data: text(36),
    dataLength: view.getUint32(40, true),
  };
};

describe('WAV files', () => {
  it('writes the header of a mono file', () => {
    const file = monoWav([new Uint8Array(120), new Uint8Array(200)]);
    expect(file.length).toBe(364);
    expect(header(file)).toEqual({
      riff: 'RIFF',
      riffSize: 356,
      wave: 'WAVE',
      fmt: 'fmt ',
      format: 1,
      channels: 1,
      rate: 16000,
      byteRate: 32000,
      blockAlign: 2,
      bits: 16,
      data: 'data',
      dataLength: 320,
    });
  });

  it.each([
    { a: [1], b: [2], mixed: 2 },
    { a: [-1], b: [-2], mixed: -1 },
    { a: [-32768], b: [-32768], mixed: -32768 },
    { a: [32767], b: [32767], mixed: 32767 },
    { a: [], b: [3], mixed: 2 },
  ])('mixes $a and $b to $mixed on both channels', ({ a, b, mixed }) => {
    expect(samplesOf(mixToStereo(pcm(a), pcm(b)))).toEqual([mixed, mixed]);
  });
});

describe('spooled recording', () => {
  const folder = 'live/s1';

  async function spool(fs: MemorySpoolFs, track: 'input' | 'output', bytes: Uint8Array) {
    const spooled = new PcmSpool(fs, folder, track, () => undefined);
    spooled.push(bytes);
    await spooled.flush();
  }

  it('merges both sources from their first sample into a stereo file as long as the longer', async () => {
    const fs = new MemorySpoolFs();
    await spool(fs, 'input', pcm([1, -1, -32768]));
    await spool(fs, 'output', pcm([2, -2, -32768, 3, -3]));
    const wav = await assembleWav(fs, folder, 'out.wav');
    const file = fs.files.get('out.wav')!;
    expect(wav).toMatchObject({ size: 64, channels: 2, inputBytes: 6, outputBytes: 10 });
    expect(header(file)).toMatchObject({
      dataLength: 20,
      byteRate: 64000,
      blockAlign: 4,
      channels: 2,
    });
    expect(samplesOf(file.subarray(44))).toEqual([2, 2, -1, -1, -32768, -32768, 2, 2, -1, -1]);
  });

  it('without system audio gives the microphone alone as a mono file', async () => {
    const fs = new MemorySpoolFs();
    const mic = pcm([5, 6, 7]);
    await spool(fs, 'input', mic);
    await assembleWav(fs, folder, 'out.wav');
    expect(fs.files.get('out.wav')).toEqual(monoWav([mic]));
  });

  it('cuts the stream into minute files and keeps sample alignment across them', async () => {
    const fs = new MemorySpoolFs();
    const spooled = new PcmSpool(fs, folder, 'input', () => undefined);
    // 2.5 minutes pushed in uneven blocks; the value of each sample is its minute.
    const minute = SEGMENT_BYTES / 2;
    const all = new Int16Array(minute * 2.5).map((_, i) => Math.floor(i / minute));
    const bytes = new Uint8Array(all.buffer);
    for (let offset = 0; offset < bytes.length; offset += 12_346)
      spooled.push(bytes.slice(offset, offset + 12_346));
    await spooled.flush();
    expect([...fs.files.keys()].sort()).toEqual([
      `${folder}/input-0000.pcm`,
      `${folder}/input-0001.pcm`,
      `${folder}/input-0002.pcm`,
    ]);
    await spool(fs, 'output', pcm([100]));
    await assembleWav(fs, folder, 'out.wav');
    const samples = samplesOf(fs.files.get('out.wav')!.subarray(44));
    expect(samples.length).toBe(all.length * 2);
    // Past the first sample the output is silent, so each frame is its minute halved, rounded up.
    expect([samples[0], samples[2 * minute], samples[4 * minute], samples.at(-1)]).toEqual([
      50, 1, 1, 1,
    ]);
  });

  it('keeps audio it could not write and writes it once the disk takes it again', async () => {
    const fs = new MemorySpoolFs();
    const errors: string[] = [];
    const spooled = new PcmSpool(fs, folder, 'input', (error) => errors.push(error.userText));
    fs.failAppends = 'failed to write x: No space left on device (os error 28)';
    spooled.push(new Uint8Array(FLUSH_BYTES).fill(1));
    spooled.push(new Uint8Array(FLUSH_BYTES).fill(2));
    await spooled.flush();
    expect(errors).toEqual(['Tolvek could not save audio: the disk is full']);
    fs.failAppends = null;
    spooled.push(new Uint8Array(10).fill(3));
    await spooled.flush();
    spooled.close();
    const file = fs.files.get(`${folder}/input-0000.pcm`)!;
    expect(file.length).toBe(2 * FLUSH_BYTES + 10);
    expect([file[0], file[FLUSH_BYTES], file.at(-1)]).toEqual([1, 2, 3]);
  });
});
