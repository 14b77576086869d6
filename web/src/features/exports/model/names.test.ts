import { describe, expect, it } from 'vitest';
import { bulkArchiveName, exportFolderName, notesArchiveName, recordingBaseName } from './names';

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
});
