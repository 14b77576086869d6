import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Recording, RecordingDetail } from '../../../lib/recordings/model/types';
import { toastError, toastSuccess } from '../../../lib/toast';
import type { ExportServices } from '../builders/export-services';
import { BulkExportDialog } from '../components/BulkExportDialog';
import { recordingDateLine } from '../model/dialog-choices';
import { BulkExportProvider, useBulkExport } from './BulkExportProvider';

vi.mock('../model/dialog-choices', async (original) => {
  const actual = await original<typeof import('../model/dialog-choices')>();
  return { ...actual, recordingDateLine: vi.fn(actual.recordingDateLine) };
});

vi.mock('../../../lib/toast', () => ({
  toastError: vi.fn(),
  toastSuccess: vi.fn(),
}));

const recordings: Recording[] = [
  { id: 'r1', title: 'One' },
  { id: 'r2', title: 'Two' },
  { id: 'r3', title: 'Three' },
];
const withSummary: RecordingDetail = {
  recording: { id: 'r' },
  summarizations: { s: { summary: 'Done.' } },
};
const options = { types: ['summary' as const], formats: { summary: 'md' as const } };

let details: (id: string) => Promise<RecordingDetail>;
const downloads: string[] = [];

function services(): ExportServices {
  return {
    fetchDetail: (id) => details(id),
    orgContext: () => Promise.resolve(undefined),
    audioUrl: () => Promise.resolve(undefined),
    download: () => Promise.reject(new Error('unused')),
    convertToDocx: () => Promise.resolve(undefined),
    fonts: () => Promise.resolve({}),
  };
}

const wrapper = ({ children }: { children: ReactNode }) => (
  <BulkExportProvider createServices={services}>{children}</BulkExportProvider>
);

beforeEach(() => {
  vi.mocked(toastError).mockClear();
  vi.mocked(toastSuccess).mockClear();
  downloads.length = 0;
  details = (id) => (id === 'r2' ? Promise.reject(new Error('500')) : Promise.resolve(withSummary));
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  URL.createObjectURL = vi.fn(() => 'blob:archive');
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    downloads.push(this.download);
  });
});
afterEach(() => vi.restoreAllMocks());

describe('BulkExportProvider', () => {
  it('exports what it can, counts the failure and refuses a second export meanwhile', async () => {
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    const plain = details;
    details = async (id) => {
      await gate;
      return plain(id);
    };
    const { result } = renderHook(() => useBulkExport(), { wrapper });
    let first!: Promise<unknown>;
    act(() => {
      first = result.current.startExport(recordings, options);
    });
    expect(result.current.isExporting).toBe(true);
    expect([...result.current.exportingRecordingIds]).toEqual(['r1', 'r2', 'r3']);
    await act(async () => {
      expect(await result.current.startExport(recordings, options)).toEqual({
        success: 0,
        failed: 0,
      });
    });
    expect(toastError).toHaveBeenCalledWith('An export is already in progress');

    await act(async () => {
      release();
      expect(await first).toEqual({ success: 2, failed: 1 });
    });
    expect(result.current.status).toBe('completed');
    expect(toastSuccess).toHaveBeenCalledWith('Exported 2 of 3 recordings');
    expect(downloads).toEqual([
      expect.stringMatching(/^tolvek-bulk-export-3-recordings-\d{4}-\d{2}-\d{2}\.zip$/),
    ]);
  });

  it('ends cancelled between recordings and writes nothing', async () => {
    const { result } = renderHook(() => useBulkExport(), { wrapper });
    details = (id) => {
      if (id === 'r1') result.current.cancelExport();
      return Promise.resolve(withSummary);
    };
    await act(async () => {
      expect(await result.current.startExport(recordings, options)).toEqual({
        success: 0,
        failed: 0,
      });
    });
    expect(result.current.status).toBe('cancelled');
    expect(toastSuccess).toHaveBeenCalledWith('Export cancelled');
    expect(downloads).toEqual([]);
  });

  it('says so when every recording failed', async () => {
    details = () => Promise.reject(new Error('500'));
    const { result } = renderHook(() => useBulkExport(), { wrapper });
    await act(async () => {
      await result.current.startExport(recordings, options);
    });
    expect(result.current.status).toBe('error');
    expect(toastError).toHaveBeenCalledWith(
      'Export failed: none of the 3 recordings could be exported',
    );
    expect(downloads).toEqual([]);
  });

  it('fails outside its provider', () => {
    expect(() => renderHook(() => useBulkExport())).toThrow(
      'useBulkExport must be used within BulkExportProvider',
    );
  });
});

describe('BulkExportDialog', () => {
  it('needs a recording and a type, and returns to idle 3 s after an export ends', async () => {
    vi.useFakeTimers();
    try {
      let status = '';
      function Status() {
        status = useBulkExport().status;
        return null;
      }
      render(
        <BulkExportProvider createServices={services}>
          <Status />
          <BulkExportDialog recordings={recordings.slice(0, 1)} open onClose={() => undefined} />
        </BulkExportProvider>,
      );
      const exportButton = () => screen.getByRole('button', { name: /^Export \d+ Recording/ });
      expect(exportButton()).toBeDisabled();
      fireEvent.click(screen.getByRole('checkbox', { name: 'All recordings' }));
      expect(exportButton()).toHaveTextContent('Export 1 Recording');
      expect(exportButton()).toBeEnabled();

      for (const label of [
        'Full transcript',
        'AI summary',
        'Action items',
        'Mind map',
        'Audio recordings',
      ]) {
        fireEvent.click(screen.getByRole('button', { name: new RegExp(`^${label}`) }));
        fireEvent.click(screen.getByRole('checkbox', { name: `Include ${label}` }));
      }
      expect(exportButton()).toBeDisabled();
      fireEvent.click(screen.getByRole('checkbox', { name: 'Include AI summary' }));
      await act(async () => {
        fireEvent.click(exportButton());
        await vi.runOnlyPendingTimersAsync();
      });
      expect(toastSuccess).toHaveBeenCalledWith('Exporting 1 recording in the background...');
      expect(status).toBe('completed');
      await act(() => vi.advanceTimersByTimeAsync(2_900));
      expect(status).toBe('completed');
      await act(() => vi.advanceTimersByTimeAsync(200));
      expect(status).toBe('idle');
    } finally {
      vi.useRealTimers();
    }
  });

  it('draws its list of recordings no more while an export runs', async () => {
    const library = Array.from({ length: 40 }, (_, index) => ({
      id: `r${index}`,
      title: `Recording ${index}`,
    }));
    details = () => Promise.resolve(withSummary);
    render(
      <BulkExportProvider createServices={services}>
        <BulkExportDialog recordings={library} open onClose={() => undefined} />
      </BulkExportProvider>,
    );
    fireEvent.click(screen.getByRole('checkbox', { name: 'All recordings' }));
    const drawnBefore = vi.mocked(recordingDateLine).mock.calls.length;
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Export 40 Recordings' }));
      await vi.waitFor(() => expect(toastSuccess).toHaveBeenCalledWith('Exported 40 recordings'));
    });
    // Forty progress steps went by; the list was not drawn for any of them.
    expect(vi.mocked(recordingDateLine).mock.calls.length).toBe(drawnBefore);
  });
});
