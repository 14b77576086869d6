import { describe, expect, it, vi } from 'vitest';
import type { ImportFile } from './import-file';
import { IMPORT_DISPLAY_LIST, importAcceptList } from './import-types';
import { validateAudioFile, validateAudioFiles } from './validate-audio-file';

const measured = vi.hoisted(() => ({ duration: vi.fn(() => Promise.resolve(61_500)) }));
vi.mock('./media-duration', () => ({ getMediaDuration: measured.duration }));
vi.spyOn(console, 'log').mockImplementation(() => {});

const GiB = 1_073_741_824;
const file = (name: string, size: number, type = 'audio/mpeg'): ImportFile => ({
  name,
  size,
  type,
  blob: new Blob(),
});
const SUPPORTED =
  'Unsupported file format. Supported formats: .mp3, .m4a, .wav, .wav, .aac, .ogg, .webm, .flac, .m4a, .wma, .aiff, .caf, .mp4, .mov, .m4v, .webm, .mkv, .avi';

describe('the import checks', () => {
  it.each([
    ['1,023 bytes', file('a.mp3', 1_023), 'File is too small (minimum 1KB)'],
    ['1,024 bytes', file('a.mp3', 1_024), null],
    ['1 GiB', file('a.mp3', GiB), null],
    ['1 GiB and a byte', file('a.mp3', GiB + 1), 'File is too large. Maximum size is 1GB'],
    ['an upper-case extension', file('song.MP3', 4_096), null],
    ['a second extension', file('song.mp3.txt', 4_096, 'text/plain'), SUPPORTED],
    ['a video', file('call.mkv', 4_096, 'video/x-matroska'), null],
  ])('%s', async (_, candidate, error) => {
    const check = await validateAudioFile(candidate);
    if (error === null) expect(check).toEqual({ valid: true, file: candidate, duration: 61_500 });
    else expect(check).toEqual({ valid: false, error });
  });

  it('refuses no file, and keeps a file whose length cannot be measured at 0 ms', async () => {
    expect(await validateAudioFile(null)).toEqual({ valid: false, error: 'No file selected' });
    measured.duration.mockRejectedValueOnce(new Error('decoder missing'));
    vi.spyOn(console, 'warn').mockImplementationOnce(() => {});
    const candidate = file('a.wav', 2_048, 'audio/wav');
    expect(await validateAudioFile(candidate)).toEqual({
      valid: true,
      file: candidate,
      duration: 0,
    });
  });

  it('sorts a mixed choice into valid and invalid files, in order', async () => {
    const files = [file('a.mp3', 10), file('b.wav', 5_000), file('c.doc', 5_000)];
    const { validFiles, invalidFiles } = await validateAudioFiles(files);
    expect(validFiles).toEqual([{ file: files[1], duration: 61_500 }]);
    expect(invalidFiles.map(({ file: refused }) => refused.name)).toEqual(['a.mp3', 'c.doc']);
  });

  it('lists the formats for the chooser and for people', () => {
    expect(IMPORT_DISPLAY_LIST).toBe(
      'MP3, M4A, WAV, AAC, OGG, WEBM, FLAC, WMA, AIFF, CAF, MP4, MOV, M4V, MKV, AVI',
    );
    expect(importAcceptList.startsWith('audio/mpeg,audio/mp4,')).toBe(true);
    expect(
      importAcceptList.endsWith(
        ',video/avi,.mp3,.m4a,.wav,.wav,.aac,.ogg,.webm,.flac,.m4a,.wma,.aiff,.caf,.mp4,.mov,.m4v,.webm,.mkv,.avi',
      ),
    ).toBe(true);
  });
});
