import { unzipSync } from 'fflate';
import { describe, expect, it, vi } from 'vitest';
import type { Recording, RecordingDetail } from '../../../lib/recordings/model/types';
import { base64ToBytes } from '../../../platform/desktop/base64';
import { createZipBlob, StreamingZip } from '../archive/zip-archive';
import type { ExportOptions, ExportProgress } from '../model/types';
import { buildBulkExportEntries } from './bulk-entries';
import type { ExportServices } from './export-services';

const detail = (overrides: Partial<RecordingDetail> = {}): RecordingDetail => ({
  recording: { id: 'r', duration: 65, path: 'user/recordings/r.wav' },
  transcription: {
    transcription: {
      segments: [
        { text: 'Hello SPEAKER_01.', speaker: 'SPEAKER_01' },
        { text: 'Hi.', speaker: 'SPEAKER_02' },
      ],
    },
  },
  speakers: { SPEAKER_01: { label: 'SPEAKER_01', speakerProfile: { name: 'Ada' } } },
  summarizations: {
    old: { updatedAt: '2025-01-01', v2: { summary: { markdown: 'Old summary' } } },
    new: {
      updatedAt: '2025-02-01',
      v2: {
        summary: { markdown: 'Speaker 1 agreed.' },
        actionItems: [{ title: 'Ship', owner: 'SPEAKER_01' }],
      },
    },
  },
  ...overrides,
});

function services(details: Record<string, RecordingDetail | Error>): ExportServices {
  return {
    fetchDetail: vi.fn((id: string) => {
      const found = details[id];
      return found instanceof Error ? Promise.reject(found) : Promise.resolve(found!);
    }),
    orgContext: () => Promise.reject(new Error('no organisation')),
    audioUrl: (id) => Promise.resolve(`https://storage.test/${id}`),
    download: () => Promise.resolve(new Response(new Uint8Array([1, 2, 3]))),
    convertToDocx: (request) =>
      Promise.resolve(new TextEncoder().encode(`DOCX:${request.documentType}:${request.fileName}`)),
    fonts: () => Promise.resolve({}),
    now: () => new Date(2023, 10, 14, 12),
  };
}

const text = (data: string) => new TextDecoder().decode(base64ToBytes(data));
const recordings: Recording[] = [
  { id: 'aaaaaaaa1', title: 'Weekly sync' },
  { id: 'bbbbbbbb2', title: 'Broken' },
  { id: 'cccccccc3', title: null },
];

describe('buildBulkExportEntries', () => {
  it('builds each recording into its folder in the chosen type order and counts failures', async () => {
    const options: ExportOptions = {
      types: ['transcript', 'summary', 'actionItems', 'mindMap', 'audio'],
      formats: { transcript: 'md', summary: 'txt', actionItems: 'docx', audio: 'original' },
    };
    const progress = vi.fn<(progress: ExportProgress) => void>();
    const result = await buildBulkExportEntries(
      recordings,
      options,
      services({
        aaaaaaaa1: detail(),
        bbbbbbbb2: new Error('500'),
        cccccccc3: { recording: { id: 'c' } },
      }),
      { onProgress: progress },
    );
    expect(result.zipName).toBe('tolvek-bulk-export-3-recordings-2023-11-14.zip');
    expect([result.success, result.failed]).toEqual([2, 1]);
    expect(result.entries.map((entry) => entry.filename)).toEqual([
      '1_weekly-sync_aaaaaa/transcription.md',
      '1_weekly-sync_aaaaaa/summary.txt',
      '1_weekly-sync_aaaaaa/action-items.docx',
      '1_weekly-sync_aaaaaa/weekly-sync-audio.wav',
    ]);
    const [transcript, summary, docx] = result.entries.map((entry) => text(entry.data));
    expect(transcript).toBe(
      'Weekly sync - Transcript\n\n**Ada:**\nHello SPEAKER_01.\n\n**SPEAKER_02:**\nHi.',
    );
    expect(summary).toBe('Ada agreed.');
    expect(docx).toBe('DOCX:Action Items:1_weekly-sync_aaaaaa-action-items');
    expect(progress.mock.calls.map(([each]) => each)).toEqual([
      { current: 1, total: 3, currentRecordingTitle: 'Weekly sync' },
      { current: 2, total: 3, currentRecordingTitle: 'Broken' },
      { current: 3, total: 3, currentRecordingTitle: 'Untitled Recording' },
    ]);
  });

  it('stops between recordings when cancelled and hands files on as they are made', async () => {
    let cancelled = false;
    const handed: string[][] = [];
    const result = await buildBulkExportEntries(
      recordings,
      { types: ['summary'], formats: { summary: 'md' } },
      services({ aaaaaaaa1: detail() }),
      {
        isCancelled: () => cancelled,
        onFiles: (files) => {
          handed.push(files.map((file) => file.filename));
          cancelled = true;
        },
      },
    );
    expect(handed).toEqual([['1_weekly-sync_aaaaaa/summary.md']]);
    expect(result).toMatchObject({ success: 1, failed: 0, entries: [] });
  });

  it('names a single recording export after its title', async () => {
    const result = await buildBulkExportEntries(
      [{ id: 'x', title: '...' }],
      { types: ['summary'], formats: {} },
      services({ x: { recording: { id: 'x' } } }),
    );
    expect(result).toMatchObject({
      zipName: 'recording-export-export-2023-11-14.zip',
      success: 1,
      entries: [],
    });
  });
});

describe('the mind map in a bulk export', () => {
  // A 1 × 1 PNG stands for the renderer's picture.
  const png = base64ToBytes(
    'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
  );
  const withMap = (
    picture: ExportServices['mindMapImage'],
    pdf?: ExportServices['mindMapPdf'],
  ): ExportServices => ({
    ...services({ aaaaaaaa1: detail() }),
    mindMapImage: picture,
    mindMapPdf: pdf,
  });

  it("files the renderer's own PDF of the map, as a single export does, titled after the recording", async () => {
    const picture = vi.fn(() => Promise.resolve({ png, width: 1, height: 1 }));
    const pdf = vi.fn(() => Promise.resolve(new TextEncoder().encode('%PDF-renderer')));
    const result = await buildBulkExportEntries(
      [recordings[0]!],
      { types: ['mindMap'], formats: { mindMap: 'pdf' } },
      withMap(picture, pdf),
    );
    expect(picture).not.toHaveBeenCalled();
    expect(pdf).toHaveBeenCalledWith(
      expect.objectContaining({ updatedAt: '2025-02-01' }),
      'Weekly sync',
    );
    expect(result.entries.map((entry) => [entry.filename, text(entry.data)])).toEqual([
      ['1_weekly-sync_aaaaaa/mindmap.pdf', '%PDF-renderer'],
    ]);
  });

  it.each([['png', {}, 'mindmap.png', '\x89PNG']] as const)(
    'asks the renderer for the version and files it as %s',
    async (format, asked, name, magic) => {
      const picture = vi.fn(() => Promise.resolve({ png, width: 1, height: 1 }));
      const result = await buildBulkExportEntries(
        [recordings[0]!],
        { types: ['mindMap'], formats: { mindMap: format } },
        withMap(picture),
      );
      expect(picture).toHaveBeenCalledWith(
        expect.objectContaining({ updatedAt: '2025-02-01' }),
        asked,
      );
      expect(result.entries.map((entry) => entry.filename)).toEqual([
        `1_weekly-sync_aaaaaa/${name}`,
      ]);
      const bytes = base64ToBytes(result.entries[0]!.data);
      expect(String.fromCharCode(...bytes.slice(0, magic.length))).toBe(magic);
    },
  );

  it('leaves out a mind map that cannot be drawn and still exports the recording', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const result = await buildBulkExportEntries(
      [recordings[0]!],
      { types: ['summary', 'mindMap'], formats: { summary: 'md', mindMap: 'png' } },
      withMap(() => Promise.reject(new Error('Mind map render timed out'))),
    );
    expect(result.entries.map((entry) => entry.filename)).toEqual([
      '1_weekly-sync_aaaaaa/summary.md',
    ]);
    expect([result.success, result.failed]).toEqual([1, 0]);
    expect(log).toHaveBeenCalledWith(
      'Mind map export failed for "Weekly sync":',
      new Error('Mind map render timed out'),
    );
  });
});

describe('zip archives', () => {
  it('keeps the later of two files of one name, and streams the same content', async () => {
    const files = [
      { filename: 'a/summary.md', data: btoa('first') },
      { filename: 'a/summary.md', data: btoa('second') },
      { filename: 'b/x.txt', data: btoa('x') },
    ];
    const whole = unzipSync(new Uint8Array(await createZipBlob(files).arrayBuffer()));
    expect(new TextDecoder().decode(whole['a/summary.md'])).toBe('second');

    const stream = new StreamingZip();
    stream.add(files.slice(2));
    stream.add([files[1]!]);
    const streamed = unzipSync(new Uint8Array(await stream.finish().arrayBuffer()));
    expect(Object.keys(streamed)).toEqual(['b/x.txt', 'a/summary.md']);
    expect(new TextDecoder().decode(streamed['a/summary.md'])).toBe('second');
  });

  it('stores compressed audio as it is and deflates documents, in both forms', async () => {
    const text = 'the same line again\n'.repeat(500);
    const files = [
      { filename: 'a/sync-audio.M4A', data: btoa(text) },
      { filename: 'a/summary.md', data: btoa(text) },
    ];
    // The method of each local header, in the archive's order.
    const methods = async (blob: Blob) => {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      const view = new DataView(bytes.buffer);
      const found: Record<string, number> = {};
      for (let at = 0; view.getUint32(at, true) === 0x04034b50;) {
        const nameLength = view.getUint16(at + 26, true);
        const name = new TextDecoder().decode(bytes.subarray(at + 30, at + 30 + nameLength));
        found[name] = view.getUint16(at + 8, true);
        const flags = view.getUint16(at + 6, true);
        const size = view.getUint32(at + 18, true);
        // Streamed entries carry their sizes after the data: the first one is enough here.
        if (flags & 8) break;
        at += 30 + nameLength + view.getUint16(at + 28, true) + size;
      }
      return found;
    };
    expect(await methods(createZipBlob(files))).toEqual({
      'a/sync-audio.M4A': 0,
      'a/summary.md': 8,
    });
    const stream = new StreamingZip();
    stream.add(files);
    const streamed = stream.finish();
    expect(await methods(streamed)).toEqual({ 'a/sync-audio.M4A': 0 });
    const unpacked = unzipSync(new Uint8Array(await streamed.arrayBuffer()));
    expect(new TextDecoder().decode(unpacked['a/sync-audio.M4A'])).toBe(text);
    expect(new TextDecoder().decode(unpacked['a/summary.md'])).toBe(text);
  });
});
