import { describe, expect, it } from 'vitest';
import {
  audioFileName,
  bulkArchiveName,
  exportFolderName,
  notesArchiveName,
  recordingBaseName,
} from './names';

describe('export names', () => {
  it.each([
    [{ id: 'a1b2c3d4e5', title: 'Weekly Sync' }, 2, '3_weekly-sync_a1b2c3'],
    [{ id: 'abc', title: null }, 0, '1_recording-1_abc'],
    [{ id: 'xyz123456', title: '!!!' }, 4, '5_recording-export_xyz123'],
  ])('folder of %o at %i is %s', (recording, position, folder) => {
    expect(exportFolderName(recording, position)).toBe(folder);
  });

  it('names archives after the one recording or the count, with the day they were made', () => {
    const march5 = new Date(2026, 2, 5, 23, 59).getTime();
    expect(bulkArchiveName([{ title: 'Weekly sync' }], march5)).toBe(
      'weekly-sync-export-2026-03-05.zip',
    );
    expect(bulkArchiveName([{ title: '?!.' }], march5)).toBe(
      'recording-export-export-2026-03-05.zip',
    );
    expect(bulkArchiveName([{ title: null }], march5)).toBe('recording-export-2026-03-05.zip');
    expect(bulkArchiveName([{}, {}, {}], march5)).toBe(
      'tolvek-bulk-export-3-recordings-2026-03-05.zip',
    );
    expect(notesArchiveName(recordingBaseName('Weekly sync', 'id-1'), march5)).toBe(
      'weekly-sync-notes-2026-03-05.zip',
    );
    expect(notesArchiveName('x', new Date(2026, 11, 1, 0, 0).getTime())).toBe(
      'x-notes-2026-12-01.zip',
    );
    expect(recordingBaseName('', 'id-1')).toBe('recording-id-1');
  });

  // unzip cannot write a name of more than 255 bytes: every name an export makes stays
  // within 200, cut in the title's slug, so what tells names apart (the position, the id,
  // the day, the extension) stays whole.
  it('cuts the slug of a long title so each name fits in 200 bytes', () => {
    const title = 'Quarterly planning '.repeat(17) + 'end'; // 326 characters
    const day = new Date(2026, 2, 5).getTime();
    const slug = (length: number) => 'quarterly-planning-'.repeat(20).slice(0, length);
    const cases: [string, string][] = [
      [exportFolderName({ id: 'a1b2c3d4', title }, 11), `12_${slug(190).replace(/-$/, '')}_a1b2c3`],
      [audioFileName(title, 'm4a'), `${slug(190).replace(/-$/, '')}-audio.m4a`],
      [bulkArchiveName([{ title }], day), `${slug(178)}-export-2026-03-05.zip`],
      [notesArchiveName(recordingBaseName(title, 'id'), day), `${slug(179)}-notes-2026-03-05.zip`],
    ];
    for (const [name, expected] of cases) {
      expect(name).toBe(expected);
      expect(new TextEncoder().encode(name).length).toBeLessThanOrEqual(200);
    }
    expect(audioFileName('Weekly sync', 'wav')).toBe('weekly-sync-audio.wav');
    expect(audioFileName('', 'm4a')).toBe('recording-audio.m4a');
  });
});
