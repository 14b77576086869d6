import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Recording, RecordingDetail } from '../../../lib/recordings/model/types';
import { createFakeHost, installHost } from '../../../platform/fake-host';
import type { ExportOptions } from '../model/types';
import type { ExportServices } from './export-services';

const OPTIONS: ExportOptions = { types: ['summary'], formats: { summary: 'md' } };
const recordings: Recording[] = [
  { id: 'aaaaaaaa1', title: 'Weekly sync' },
  { id: 'bbbbbbbb2', title: 'Broken' },
  { id: 'cccccccc3', title: 'Plan' },
];
const withSummary: RecordingDetail = {
  recording: { id: 'r' },
  summarizations: { s: { updatedAt: '2025-02-01', v2: { summary: { markdown: 'Agreed.' } } } },
};

function services(fetchDetail: ExportServices['fetchDetail']): ExportServices {
  return {
    fetchDetail,
    orgContext: () => Promise.reject(new Error('no organisation')),
    audioUrl: () => Promise.resolve(undefined),
    download: () => Promise.resolve(new Response(null, { status: 404 })),
    convertToDocx: () => Promise.resolve(new Uint8Array()),
    fonts: () => Promise.resolve({}),
    now: () => new Date(2023, 10, 14, 12),
  };
}

// The host's side of a stepped archive, as a log of what the page asked for.
function desktop(fail: Partial<Record<string, string>> = {}) {
  const host = createFakeHost();
  const log: string[] = [];
  host.invoke.mockImplementation((cmd: string, args?: Record<string, unknown>) => {
    const error = fail[cmd];
    if (error) return Promise.reject(new Error(error));
    switch (cmd) {
      case 'begin_export_archive':
        log.push(
          `begin ${String(args?.zipName)} -> ${String(args?.outputPath)} (${String(args?.existingFile)})`,
        );
        return Promise.resolve('archive-1');
      case 'add_export_archive_entries':
        log.push(
          `add ${(args?.entries as { filename: string }[]).map((e) => e.filename).join(', ')}`,
        );
        return Promise.resolve(null);
      case 'add_export_archive_download':
        log.push(`fetch ${String(args?.filename)} <- ${String(args?.url)}`);
        return String(args?.url).endsWith('/gone')
          ? Promise.reject(new Error('Download failed with status: 404 Not Found'))
          : Promise.resolve(null);
      case 'finish_export_archive':
        log.push('finish');
        return Promise.resolve('/home/u/Documents/out.zip');
      case 'cancel_export_archive':
        log.push('cancel');
        return Promise.resolve(null);
      default:
        return Promise.resolve(null);
    }
  });
  installHost(host);
  return log;
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  installHost(undefined);
  vi.restoreAllMocks();
});

async function run(
  fetchDetail: ExportServices['fetchDetail'],
  extra: {
    isCancelled?: () => boolean;
    choosePath?: () => Promise<string | null>;
    withoutDialog?: boolean;
    options?: ExportOptions;
    services?: Partial<ExportServices>;
  } = {},
) {
  const { saveBulkArchive } = await import('./save-bulk-archive');
  return saveBulkArchive({
    recordings,
    options: extra.options ?? OPTIONS,
    services: { ...services(fetchDetail), ...extra.services },
    choosePath: extra.choosePath ?? (() => Promise.resolve('/home/u/Documents/out.zip')),
    isCancelled: extra.isCancelled,
    withoutDialog: extra.withoutDialog,
  });
}

describe('saveBulkArchive in the desktop', () => {
  it('sends each recording to the host as soon as it is built, then finishes the archive', async () => {
    const log = desktop();
    const fetchDetail = vi.fn((id: string) => {
      log.push(`build ${id}`);
      return id === 'bbbbbbbb2' ? Promise.reject(new Error('500')) : Promise.resolve(withSummary);
    });
    const outcome = await run(fetchDetail);
    expect(outcome).toEqual({
      kind: 'saved',
      zipName: 'tolvek-bulk-export-3-recordings-2023-11-14.zip',
      path: '/home/u/Documents/out.zip',
      success: 2,
      failed: 1,
      included: { summary: 2 },
    });
    expect(log).toEqual([
      'begin tolvek-bulk-export-3-recordings-2023-11-14.zip -> /home/u/Documents/out.zip (replace)',
      'build aaaaaaaa1',
      'add 1_weekly-sync_aaaaaa/summary.md',
      'build bbbbbbbb2',
      'build cccccccc3',
      'add 3_plan_cccccc/summary.md',
      'finish',
    ]);
  });

  it('has the host fetch each audio into its place in the archive, never through the page', async () => {
    const log = desktop();
    const download = vi.fn();
    const withAudio = { ...withSummary, recording: { id: 'r', path: 'u/recordings/r.m4a' } };
    const outcome = await run(() => Promise.resolve(withAudio), {
      options: { types: ['summary', 'audio', 'transcript'], formats: { summary: 'md' } },
      services: {
        audioUrl: (id) =>
          Promise.resolve(`https://storage.test/${id === 'bbbbbbbb2' ? 'gone' : id}`),
        download,
      },
    });
    expect(outcome).toMatchObject({ kind: 'saved', success: 3, failed: 0 });
    expect(log).toEqual([
      expect.stringMatching(/^begin /),
      'add 1_weekly-sync_aaaaaa/summary.md',
      'fetch 1_weekly-sync_aaaaaa/weekly-sync-audio.m4a <- https://storage.test/aaaaaaaa1',
      'add 2_broken_bbbbbb/summary.md',
      // The failed download is left out; the export goes on.
      'fetch 2_broken_bbbbbb/broken-audio.m4a <- https://storage.test/gone',
      'add 3_plan_cccccc/summary.md',
      'fetch 3_plan_cccccc/plan-audio.m4a <- https://storage.test/cccccccc3',
      'finish',
    ]);
    expect(download).not.toHaveBeenCalled();
  });

  it.each([
    {
      name: 'cancelled between recordings',
      details: () => Promise.resolve(withSummary),
      cancelAfter: 1,
      outcome: { kind: 'cancelled' },
    },
    {
      name: 'nothing could be built',
      details: () => Promise.reject(new Error('500')),
      cancelAfter: Infinity,
      outcome: { kind: 'empty', success: 0, failed: 3 },
    },
  ])('removes the partial archive when $name', async ({ details, cancelAfter, outcome }) => {
    const log = desktop();
    let asked = 0;
    const result = await run(details, { isCancelled: () => asked++ > cancelAfter });
    expect(result).toEqual(outcome);
    expect(log.at(-1)).toBe('cancel');
    expect(log).not.toContain('finish');
  });

  it('removes the partial archive and reports the failure when the host cannot write', async () => {
    const log = desktop({
      add_export_archive_entries: 'Failed to write file to zip: No space left',
    });
    await expect(run(() => Promise.resolve(withSummary))).rejects.toThrow('No space left');
    expect(log).toEqual([expect.stringMatching(/^begin /), 'cancel']);
  });

  it('asks the host to keep a file already at a path no dialog asked about', async () => {
    const log = desktop();
    await run(() => Promise.resolve(withSummary), { withoutDialog: true });
    expect(log[0]).toBe(
      'begin tolvek-bulk-export-3-recordings-2023-11-14.zip -> /home/u/Documents/out.zip (keep)',
    );
  });

  it('opens nothing when the user dismisses the save dialog', async () => {
    const log = desktop();
    const fetchDetail = vi.fn();
    expect(await run(fetchDetail, { choosePath: () => Promise.resolve(null) })).toEqual({
      kind: 'dismissed',
    });
    expect(log).toEqual([]);
    expect(fetchDetail).not.toHaveBeenCalled();
  });
});
