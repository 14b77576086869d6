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

  it('names archives after the one recording or the count', () => {
    expect(bulkArchiveName([{ title: 'Weekly sync' }], 1700)).toBe('weekly-sync-export-1700.zip');
    expect(bulkArchiveName([{ title: '?!.' }], 1700)).toBe('recording-export-export-1700.zip');
    expect(bulkArchiveName([{ title: null }], 1700)).toBe('recording-export-1700.zip');
    expect(bulkArchiveName([{}, {}, {}], 1700)).toBe('tolvek-bulk-export-3-recordings-1700.zip');
    expect(notesArchiveName(recordingBaseName('Weekly sync', 'id-1'), 9)).toBe(
      'weekly-sync-notes-9.zip',
    );
    expect(recordingBaseName('', 'id-1')).toBe('recording-id-1');
  });
});
