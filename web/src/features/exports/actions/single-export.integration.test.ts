// One recording's export read back as a reader sees it (poppler's pdftotext and pdfinfo):
// the speakers go by the names the user gave them, and each file carries the recording's title.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, it, vi } from 'vitest';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { base64ToBytes } from '../../../platform/desktop/base64';
import type { ExportServices } from '../builders/export-services';
import { recordingFiles } from './single-export';

const folder = mkdtempSync(join(tmpdir(), 'tolvek-single-export-'));

function read(name: string, data: string): { text: string; title: string | undefined } {
  const path = join(folder, name);
  writeFileSync(path, base64ToBytes(data));
  const text = execFileSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8' });
  const info = execFileSync('pdfinfo', [path], { encoding: 'utf8' });
  return { text, title: /^Title:\s+(.*)$/m.exec(info)?.[1] };
}

const detail: RecordingDetail = {
  recording: { id: 'r1', title: 'Weekly sync' },
  speakers: {
    SPEAKER_00: { label: 'SPEAKER_00', name: 'Lena Park', speakerProfile: { name: 'Lena Park' } },
  },
  transcription: { transcription: { segments: [{ text: 'Hello all.', speaker: 'SPEAKER_00' }] } },
  summarizations: {
    s1: {
      processingStatus: 'completed',
      v2: {
        summary: { markdown: 'SPEAKER_00 opened the meeting.' },
        actionItems: [{ title: 'Send the notes', owner: 'SPEAKER_00' }],
      },
    },
  },
};

it('names renamed speakers in every document and titles each file after the recording', async () => {
  const mindMapPdf = vi.fn(() => Promise.resolve(undefined));
  const services = {
    fonts: () => Promise.resolve({}),
    mindMapPdf,
  } as unknown as ExportServices;
  const files = await recordingFiles(detail, { id: 'r1', title: 'Weekly sync' }, services);
  const documents = Object.fromEntries(
    files.map((file) => [file.filename, read(file.filename, file.data)]),
  );
  expect(Object.keys(documents)).toEqual(['summary.pdf', 'action-items.pdf', 'transcription.pdf']);
  expect(documents['action-items.pdf']!.text).toContain('Assignee: Lena Park');
  expect(documents['summary.pdf']!.text).toContain('Lena Park opened the meeting.');
  for (const [name, file] of Object.entries(documents)) {
    expect(file.text, name).not.toContain('SPEAKER_00');
    expect(file.title, name).toBe('Weekly sync');
  }
  expect(mindMapPdf).toHaveBeenCalledWith(expect.anything(), 'Weekly sync');
});
