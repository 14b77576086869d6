import { describe, expect, it } from 'vitest';
import { getContentType } from '../model/content-type';
import { deviceFileDate } from './device-file-date';
import { formatFileSize } from './format-file-size';

describe('formatFileSize', () => {
  it.each([
    [0, '0 B'],
    [512, '512 B'],
    [1_536, '1.5 KB'],
    [160_000, '156.25 KB'],
    [5 * 1024 ** 2, '5 MB'],
    [3.333 * 1024 ** 3, '3.33 GB'],
    [2 * 1024 ** 4, '2048 GB'],
  ])('%d bytes read %s', (bytes, text) => expect(formatFileSize(bytes)).toBe(text));
});

describe('deviceFileDate', () => {
  const now = new Date('2026-01-02T03:04:05Z');
  const clock = () => now;
  const written = Date.parse('2025-06-07T08:09:10Z');
  it.each([
    ['2024/REC20240315143005.wav', '2024-03-15T14:30:05.000Z'],
    ['TOLVEK20241231235959.mp3', '2024-12-31T23:59:59.000Z'],
    ['REC240315143005.wav', '2024-03-15T14:30:05.000Z'],
    ['a/b/240315143005', '2024-03-15T14:30:05.000Z'],
    ['REC2024.wav', '2025-06-07T08:09:10.000Z'],
    ['REC20241315143005.wav', '2025-06-07T08:09:10.000Z'],
    ['REC20240300143005.wav', '2025-06-07T08:09:10.000Z'],
    ['RECabcdefghijklmn.wav', '2025-06-07T08:09:10.000Z'],
    ['meeting notes.wav', '2025-06-07T08:09:10.000Z'],
  ])('%s was recorded at %s (its name, else when it was written)', (devicePath, iso) =>
    expect(deviceFileDate({ devicePath, modifiedAt: written }, clock).toISOString()).toBe(iso),
  );

  it('a file named otherwise whose time of writing is unknown is dated now', () =>
    expect(deviceFileDate({ devicePath: 'notes.wav' }, clock)).toEqual(now));
});

describe('getContentType', () => {
  it.each([
    ['a.WAV', 'audio/wav'],
    ['a.mp3', 'audio/mpeg'],
    ['a.b.M4A', 'audio/x-m4a'],
    ['a.ogv', 'audio/ogg'],
    ['a.txt', 'audio/wav'],
    ['noextension', 'audio/wav'],
  ])('%s is sent as %s', (name, type) => expect(getContentType(name)).toBe(type));
});
