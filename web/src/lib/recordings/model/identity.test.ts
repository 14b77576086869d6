import { describe, expect, it } from 'vitest';
import { gradientFromId, hslToArgb } from './gradient';
import { generateRecordingId, importTitle, newRecordingTitle } from './identity';
import { audioFileExtension, cloudKeyExtension, directUploadExtension } from './mime';
import { hashString, SeededRandom } from './random';

// Tests run with TZ=UTC, so local time is UTC here.
const at = (iso: string) => new Date(iso);

describe('new recording titles', () => {
  it.each([
    [1, '1st'],
    [2, '2nd'],
    [3, '3rd'],
    [4, '4th'],
    [11, '11th'],
    [12, '12th'],
    [13, '13th'],
    [21, '21st'],
    [22, '22nd'],
    [23, '23rd'],
    [31, '31st'],
  ])('day %i reads %s', (day, text) => {
    const date = at(`2025-01-${String(day).padStart(2, '0')}T14:30:00Z`);
    expect(newRecordingTitle(date)).toBe(`Conversation on Jan ${text} at 14:30`);
  });

  it('writes September as "Sept" and midnight as 00:00', () => {
    expect(newRecordingTitle(at('2025-09-02T09:05:00Z'))).toBe('Conversation on Sept 2nd at 09:05');
    expect(newRecordingTitle(at('2025-12-24T00:00:00Z'))).toBe('Conversation on Dec 24th at 00:00');
  });
});

describe('import titles', () => {
  it.each([
    ['team_sync-2024.05.01.mp3', 'Imported: Team Sync 2024 05 01'],
    ['My Recording.wav', 'My Recording'],
    ['IMPORTED-call.m4a', 'Imported Call'],
    ['RECORDING_1.wav', 'Recording 1'],
    ['.mp3', 'Imported: '],
    ['weekly   standup', 'Imported: Weekly Standup'],
    ['archive.tar.gz', 'Imported: Archive Tar'],
    ['folder.v2/notes', 'Imported: Folder V2/notes'],
  ])('%s gives "%s"', (name, title) => {
    expect(importTitle(name)).toBe(title);
  });
});

describe('recording ids', () => {
  it('are lower-case version-4 UUIDs, new every time', () => {
    const ids = new Set(Array.from({ length: 50 }, generateRecordingId));
    expect(ids.size).toBe(50);
    for (const id of ids)
      expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });
});

describe('artwork', () => {
  it('draws the same picture for the same id, white space around it aside', () => {
    const id = '0f8fad5b-d9cb-469f-a165-70867728950e';
    expect(gradientFromId(id)).toEqual(gradientFromId(id));
    expect(gradientFromId(`  ${id}\n`)).toEqual(gradientFromId(id));
    expect(gradientFromId(id)).not.toEqual(gradientFromId('7c9e6679-7425-40de-944b-e07fc1f90ae7'));
  });

  it('matches the known picture of "abc"', () => {
    const gradient = gradientFromId('abc');
    expect(hashString('abc')).toBe(96354);
    expect(gradient.patternName).toBe('Dramatic');
    expect(gradient.themeName).toBe('Galaxy');
    expect(gradient.colors[0]).toBe(0xff5e5eea);
    expect(gradient.vertices[4]?.x).toBeCloseTo(0.464049, 6);
    expect(gradient.vertices[4]?.y).toBeCloseTo(0.481135, 6);
    expect(gradient.vertices).toHaveLength(9);
    expect(gradient.colors).toHaveLength(9);
    expect(gradient.vertices.filter((_, i) => i !== 4)).toEqual([
      { x: -0.06, y: -0.08 },
      { x: 0.5, y: -0.08 },
      { x: 1.3, y: -0.08 },
      { x: 0, y: 0.5 },
      { x: 1.1, y: 0.5 },
      { x: 0, y: 1 },
      { x: 0.5, y: 1 },
      { x: 1, y: 1 },
    ]);
    for (const color of gradient.colors) expect(color >>> 24).toBe(0xff);
  });

  it('seeds a blank id from "tolvek" and a zero hash with a fixed constant', () => {
    expect(gradientFromId('   ')).toEqual(gradientFromId('tolvek'));
    expect(gradientFromId('')).toEqual(gradientFromId('tolvek'));
    expect(hashString('')).toBe(2654435761);
    expect(new SeededRandom(0).next()).toBe(new SeededRandom(3735928559).next());
  });

  it('reaches 1 exactly at the top state, so a list index can run one past the end', () => {
    // 1664525 x 653637408 + 1013904223 = 4294967295 (mod 2^32).
    const before = 653_637_408;
    const rng = new SeededRandom(before);
    expect(rng.next()).toBe(1);
    expect(new SeededRandom(before).nextInt(3)).toBe(3);
    expect(new SeededRandom(5).nextInt(0)).toBe(0);
  });

  it('converts HSL to opaque ARGB', () => {
    expect(hslToArgb(0, 1, 0.5)).toBe(0xffff0000);
    expect(hslToArgb(120, 1, 0.5)).toBe(0xff00ff00);
    expect(hslToArgb(240, 1, 0.5)).toBe(0xff0000ff);
    expect(hslToArgb(0, 0, 0.5)).toBe(0xff808080);
    // A missing hue gives grey at p = 2l - q.
    expect(hslToArgb(Number.NaN, 0.5, 0.4)).toBe(0xff333333);
  });
});

describe('extensions by MIME type', () => {
  it.each([
    ['audio/webm', 'webm', 'webm', 'webm'],
    ['audio/ogg', 'ogg', 'ogg', 'ogg'],
    ['audio/mp4', 'm4a', 'm4a', 'm4a'],
    ['audio/mpeg', 'mp3', 'mp3', 'mp3'],
    ['audio/wav', 'wav', 'wav', 'wav'],
    ['audio/x-wav', 'wav', 'wav', 'webm'],
    ['audio/aac', 'aac', 'aac', 'webm'],
    ['audio/flac', 'flac', 'flac', 'webm'],
    ['audio/x-m4a', 'm4a', 'm4a', 'webm'],
    ['video/mp4', 'mp4', 'wav', 'webm'],
    ['video/quicktime', 'mov', 'wav', 'webm'],
    ['video/webm', 'webm', 'wav', 'webm'],
    ['audio/x-ms-wma', 'wav', 'wav', 'webm'],
    ['', 'wav', 'wav', 'webm'],
    ['constructor', 'wav', 'wav', 'webm'],
    ['audio/webm;codecs=opus', 'webm', 'webm', 'webm'],
    ['Audio/MPEG', 'mp3', 'mp3', 'mp3'],
  ])('%s: local %s, outbox key %s, direct key %s', (mime, local, cloud, direct) => {
    expect([
      audioFileExtension(mime),
      cloudKeyExtension(mime),
      directUploadExtension(mime),
    ]).toEqual([local, cloud, direct]);
  });
});
