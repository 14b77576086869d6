import { describe, expect, it } from 'vitest';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import {
  isPageProcessing,
  isWaitingForTranscription,
  transcriptState,
  type WaitingInput,
} from './tab-states';

const NOW = Date.parse('2025-06-12T10:00:00.000Z');
const secondsAgo = (seconds: number) => new Date(NOW - seconds * 1000).toISOString();

function detail(fields: Partial<RecordingDetail> & { createdAt?: string } = {}): RecordingDetail {
  const { createdAt = secondsAgo(120), ...rest } = fields;
  return { recording: { id: 'r1', createdAt }, ...rest };
}

const waiting = (overrides: Partial<WaitingInput>) =>
  isWaitingForTranscription({
    detail: detail(),
    autoTranscription: undefined,
    highlights: false,
    summaryState: 'empty',
    transcriptState: 'empty',
    now: NOW,
    ...overrides,
  });

describe('waiting for the automatic transcription', () => {
  it.each<[string, Partial<WaitingInput>, boolean]>([
    ['a fresh upload the service says nothing about', {}, true],
    ['automatic transcription unset counts as on', { autoTranscription: undefined }, true],
    ['automatic transcription off', { autoTranscription: false }, false],
    ['not loaded yet', { detail: undefined }, false],
    ['a highlights recording', { highlights: true }, false],
    ['a summary already there', { summaryState: 'ready' }, false],
    ['a transcript being made', { transcriptState: 'processing' }, false],
    ['180 seconds old', { detail: detail({ createdAt: secondsAgo(180) }) }, false],
    [
      '179 seconds old, dated by recordingAt only',
      { detail: { recording: { id: 'r1', recordingAt: secondsAgo(179) } } },
      true,
    ],
    ['no date at all', { detail: { recording: { id: 'r1' } } }, false],
    [
      'transcription FAILED',
      { detail: detail({ transcription: { processingStatus: 'FAILED' } }) },
      false,
    ],
    [
      'summarization completed in the metadata',
      { detail: detail({ metadata: { summarizationStatus: 'Completed' } }) },
      false,
    ],
    [
      'a version that errored',
      { detail: detail({ summarizations: { s1: { processingStatus: 'error' } } }) },
      false,
    ],
    [
      'a version still pending',
      { detail: detail({ summarizations: { s1: { processingStatus: 'pending' } } }) },
      true,
    ],
  ])('%s', (_, overrides, expected) => {
    expect(waiting(overrides)).toBe(expected);
  });
});

describe('the transcript state', () => {
  it.each<[string, RecordingDetail, number, string]>([
    [
      'segments make it ready whatever the status',
      detail({ transcription: { processingStatus: 'failed' } }),
      2,
      'ready',
    ],
    [
      'the processing flag',
      detail({ metadata: { isProcessingTranscription: true } }),
      0,
      'processing',
    ],
    [
      '"Pending" in the metadata',
      detail({ metadata: { transcriptionStatus: 'Pending' } }),
      0,
      'processing',
    ],
    [
      'the transcription status wins over the metadata',
      detail({
        transcription: { processingStatus: 'error' },
        metadata: { transcriptionStatus: 'processing' },
      }),
      0,
      'error',
    ],
    [
      'completed without segments',
      detail({ transcription: { processingStatus: 'completed' } }),
      0,
      'empty',
    ],
  ])('%s', (_, value, segments, expected) => {
    expect(transcriptState(value, segments)).toBe(expected);
  });
});

describe('the page-wide processing flag', () => {
  const quiet = {
    justStarted: false,
    initialFetching: false,
    waiting: false,
    states: ['ready', 'empty'] as const,
  };
  it.each<[string, Partial<Parameters<typeof isPageProcessing>[0]>, boolean]>([
    ['nothing going on', {}, false],
    ['just started from this page', { justStarted: true }, true],
    ['the first fetch still running', { initialFetching: true }, true],
    ['waiting for the transcription', { waiting: true }, true],
    ['one tab processing', { states: ['ready', 'processing'] }, true],
    ['an error is not processing', { states: ['error', 'empty'] }, false],
  ])('%s', (_, overrides, expected) => {
    expect(isPageProcessing({ ...quiet, states: [...quiet.states], ...overrides })).toBe(expected);
  });
});
