import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Recording, RecordingDetail } from '../../../lib/recordings/model/types';
import { toastSuccess } from '../../../lib/toast';
import type { ExportServices } from '../builders/export-services';
import { quickMultiExport } from './quick-export';

vi.mock('../../../lib/toast', () => ({
  TOAST_DURATION: { DEFAULT: 4_000, LONG: 6_000 },
  toastLoading: vi.fn(() => 'loading'),
  toastSuccess: vi.fn(),
  toastError: vi.fn(),
  dismissToast: vi.fn(),
}));

const MIND_MAP = JSON.stringify({ type: 'flow', nodes: [{ id: 'root', label: 'Plan' }] });

/** A recording's detail with the parts named: a summary, a transcript and a mind map. */
function detail(parts: { summary?: boolean; transcript?: boolean; mindMap?: boolean }) {
  return {
    recording: { id: 'r' },
    transcription: parts.transcript
      ? { transcription: { segments: [{ text: 'Hello.', speaker: 'SPEAKER_01' }] } }
      : undefined,
    summarizations:
      parts.summary || parts.mindMap
        ? {
            s: {
              updatedAt: '2025-02-01',
              v2: {
                ...(parts.summary ? { summary: { markdown: 'Agreed.' } } : {}),
                ...(parts.mindMap ? { mindMap: MIND_MAP } : {}),
              },
            },
          }
        : undefined,
  } as RecordingDetail;
}

function services(details: Record<string, RecordingDetail>): ExportServices {
  return {
    fetchDetail: (id) => Promise.resolve(details[id]!),
    orgContext: () => Promise.resolve(undefined),
    audioUrl: () => Promise.resolve(undefined),
    download: () => Promise.reject(new Error('unused')),
    convertToDocx: () => Promise.resolve(undefined),
    fonts: () => Promise.resolve({}),
    buildDocument: () => Promise.resolve(new TextEncoder().encode('%PDF-')),
    mindMapPdf: (version) =>
      Promise.resolve(version?.v2?.mindMap ? new TextEncoder().encode('%PDF-') : undefined),
  };
}

beforeEach(() => {
  vi.mocked(toastSuccess).mockClear();
  URL.createObjectURL = vi.fn(() => 'blob:archive');
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.restoreAllMocks();
});

const recordings: Recording[] = [
  { id: 'a', title: 'Planning' },
  { id: 'b', title: 'Hallway chat' },
];

describe('quickMultiExport', () => {
  it.each([
    {
      name: 'every recording has every part',
      details: {
        a: detail({ summary: true, transcript: true, mindMap: true }),
        b: detail({ summary: true, transcript: true, mindMap: true }),
      },
      says: 'It includes: summary, transcript, mind map',
    },
    {
      name: 'one recording has no summary and no mind map',
      details: {
        a: detail({ summary: true, transcript: true, mindMap: true }),
        b: detail({ transcript: true }),
      },
      says: 'It includes: summary (1 of 2), transcript, mind map (1 of 2)',
    },
    {
      name: 'no recording has a summary',
      details: { a: detail({ transcript: true }), b: detail({ transcript: true }) },
      says: 'It includes: transcript',
    },
  ])('names only what the archive holds when $name', async ({ details, says }) => {
    await quickMultiExport(recordings, services(details));
    expect(toastSuccess).toHaveBeenCalledWith(
      'Exported',
      expect.objectContaining({ id: 'loading', description: says }),
    );
  });
});
