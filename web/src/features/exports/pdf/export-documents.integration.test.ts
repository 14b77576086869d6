// The documents read back as text with poppler's pdftotext: what a reader of the PDF sees.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { exportFontBytes } from '../../../../build-tools/export-fonts';
import { summaryToBlocks } from '../../../lib/recordings/model/summary';
import {
  actionItemsDocument,
  summaryDocument,
  transcriptDocument,
  type DocumentSetting,
} from './documents';
import { loadExportFonts, type ExportFonts } from './fonts';
import { plainDocument } from './plain-document';

const folder = mkdtempSync(join(tmpdir(), 'tolvek-pdf-'));
let counter = 0;

function readBack(bytes: Uint8Array): string {
  const path = join(folder, `document-${counter++}.pdf`);
  writeFileSync(path, bytes);
  return execFileSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8' });
}

/** The file's own title, as a reader's window shows it. */
function titleOf(bytes: Uint8Array): string | undefined {
  const path = join(folder, `document-${counter++}.pdf`);
  writeFileSync(path, bytes);
  const info = execFileSync('pdfinfo', [path], { encoding: 'utf8' });
  return /^Title:\s+(.*)$/m.exec(info)?.[1];
}

const pageCount = (text: string) => Number(/Page 1 of (\d+)/.exec(text)?.[1] ?? 0);

let fonts: ExportFonts;
let setting: DocumentSetting;
beforeAll(async () => {
  fonts = await loadExportFonts((name) => Promise.resolve(exportFontBytes(name)));
  setting = { duration: 4503, fonts, now: new Date(2026, 2, 4) };
});

describe('export documents', () => {
  it('embeds the shipped fonts', () => {
    expect(Object.keys(fonts).sort()).toEqual(['interBold', 'interRegular', 'serif']);
  });

  it('carries the brand header, date line and page footers', () => {
    const text = readBack(summaryDocument(summaryToBlocks('Short.'), setting));
    expect(text).toContain('Tolvek');
    expect(text).toMatch(/Mar 4, 2026\s+•\s+75:03/);
    expect(text).toContain('Your personal AI assistant');
    expect(text).toContain('Summary');
    expect(text).toContain('Page 1 of 1');
  });

  it('breaks a long transcript across pages without losing a line', () => {
    const segments = Array.from({ length: 150 }, (_, index) => ({
      text: `Line number ${index} of the meeting.`,
      speaker: index % 7 === 0 ? 'SPEAKER_01' : 'SPEAKER_00',
    }));
    const text = readBack(transcriptDocument(segments, new Map([['SPEAKER_00', 'Ada']]), setting));
    const pages = pageCount(text);
    expect(pages).toBeGreaterThan(3);
    expect(text).toContain(`Page ${pages} of ${pages}`);
    const found = [...text.matchAll(/Line number (\d+) of the meeting\./g)].map((m) =>
      Number(m[1]),
    );
    expect(found).toEqual(segments.map((_, index) => index));
    expect(text).toContain('Ada:');
  });

  it('draws Markdown lines without their markers', () => {
    const summary = {
      markdown:
        '# Decisions\n\n- **Ship** the _beta_ on `Monday`\n\n2\\. Pay $$x$$ later\n\nPlain \\*text\\*',
    };
    const text = readBack(summaryDocument(summaryToBlocks(summary), setting));
    expect(text).toContain('Decisions');
    expect(text).toMatch(/•\s+Ship the beta on Monday/);
    expect(text).toContain('2. Pay x later');
    expect(text).toContain('Plain *text*');
    expect(text).not.toContain('**');
  });

  it('lists action items with assignee lines and empty notes', () => {
    const text = readBack(
      actionItemsDocument(
        [
          {
            id: '1',
            title: 'Ship it',
            owner: 'Ada',
            dueDate: 'soon',
            children: [{ id: 'c', title: 'Child task' }],
          },
        ],
        setting,
      ),
    );
    expect(text).toMatch(/Assignee: Ada\s+\|\s+Due: soon/);
    expect(text).toContain('Child task');
    expect(readBack(actionItemsDocument([], setting))).toContain(
      'No action items have been extracted yet.',
    );
  });

  it('still writes documents when no font could be fetched', async () => {
    const none = await loadExportFonts(() => Promise.reject(new Error('offline')));
    expect(none).toEqual({});
    const text = readBack(transcriptDocument([], new Map(), { fonts: none }));
    expect(text).toContain('Transcription is not available yet.');
    expect(text).toContain('Page 1 of 1');
  });

  it.each([
    ['summary', () => summaryDocument([], { ...setting, recordingTitle: 'Weekly sync' })],
    ['action items', () => actionItemsDocument([], { ...setting, recordingTitle: 'Weekly sync' })],
    [
      'transcript',
      () => transcriptDocument([], new Map(), { ...setting, recordingTitle: 'Weekly sync' }),
    ],
    ['plain document', () => plainDocument('Action items', ['One'], 'Weekly sync')],
  ])('carries the recording title as its own: %s', (_, make) => {
    expect(titleOf(make())).toBe('Weekly sync');
  });

  it('writes the plain Letter document over pages', () => {
    const lines = Array.from({ length: 80 }, (_, index) => `Entry ${index}`);
    const text = readBack(plainDocument('Transcription', lines));
    expect(text).toContain('Transcription');
    expect(text).toContain('Entry 79');
  });
});
