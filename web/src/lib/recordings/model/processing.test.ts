import { describe, expect, it } from 'vitest';
import type { RecordingDetail } from './types';
import { isRecordingProcessing } from './processing';

const base = { recording: { id: 'r1' } };
const done = {
  summarizationId: 's1',
  processingStatus: 'completed',
  v2: { summary: { markdown: '# Notes' } },
};

describe('isRecordingProcessing', () => {
  it.each<[string, RecordingDetail | null, boolean]>([
    ['no detail', null, false],
    [
      'a written, settled summary beats a pending transcription',
      { ...base, summarizations: { s1: done }, metadata: { transcriptionStatus: 'PENDING' } },
      false,
    ],
    [
      'a written summary with another version still running',
      { ...base, summarizations: { s1: done, s2: { processingStatus: 'Processing' } } },
      true,
    ],
    [
      'a top-level text summary counts when v2 has none',
      { ...base, summarizations: { s1: { summary: 'Text', processingStatus: 'completed' } } },
      false,
    ],
    [
      'an empty summary is no content',
      {
        ...base,
        summarizations: {
          s1: { v2: { summary: { markdown: '' } }, processingStatus: 'completed' },
        },
        transcription: { processingStatus: 'completed' },
      },
      false,
    ],
    [
      'the service says it summarises',
      { ...base, metadata: { isProcessingSummarization: true } },
      true,
    ],
    [
      'summarization status in capitals',
      { ...base, metadata: { summarizationStatus: 'PENDING' } },
      true,
    ],
    [
      'transcription still running',
      { ...base, transcription: { processingStatus: 'Processing' } },
      true,
    ],
    [
      'transcription status from the metadata',
      { ...base, metadata: { transcriptionStatus: 'pending' } },
      true,
    ],
    [
      'completed transcription, no versions yet: waiting for the summary',
      { ...base, transcription: { processingStatus: 'COMPLETED' } },
      true,
    ],
    [
      'the same for a highlights recording is done',
      {
        ...base,
        transcription: { processingStatus: 'completed' },
        tags: [{ id: 't', name: 'HighLights' }],
      },
      false,
    ],
    [
      'a highlights recording ignores a running transcription',
      {
        ...base,
        metadata: { isProcessingTranscription: true },
        tags: [{ id: 't', name: 'highlights' }],
      },
      false,
    ],
    [
      'a failed transcription is final',
      { ...base, transcription: { processingStatus: 'failed' } },
      false,
    ],
    ['nothing known at all', base, false],
  ])('%s', (_name, detail, expected) => {
    expect(isRecordingProcessing(detail)).toBe(expected);
  });
});
