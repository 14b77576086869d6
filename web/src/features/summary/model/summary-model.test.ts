import { describe, expect, it } from 'vitest';
import type { RecordingDetail, Summarization } from '../../../lib/recordings/model/types';
import { canSubmitFeedback, normalizeLanguage, regenerationReasonText } from './summary-details';
import { speakerAt, speakerAliases } from './speaker-references';
import { selectVersion, sortVersions } from './versions';

const version = (
  id: string,
  minute: number,
  fields: Partial<Summarization> = {},
): Summarization => ({
  summarizationId: id,
  processingStatus: 'completed',
  createdAt: `2026-03-01T10:${String(minute).padStart(2, '0')}:00Z`,
  summary: { markdown: `Summary ${id}` },
  ...fields,
});

const detailWith = (
  versions: Summarization[],
  fields: Partial<RecordingDetail> = {},
): RecordingDetail => ({
  recording: { id: 'rec' },
  summarizations: Object.fromEntries(versions.map((v) => [v.summarizationId!, v])),
  ...fields,
});

describe('the version shown by default', () => {
  it.each([
    {
      name: 'a pending newest version wins over an older completed one',
      versions: [
        version('a', 1),
        version('b', 2),
        version('c', 3, { processingStatus: 'PENDING', summary: undefined }),
      ],
      shown: 'c',
      state: 'processing',
    },
    {
      name: 'the newest completed version without a summary is passed over',
      versions: [version('old', 1), version('new', 2, { summary: '' })],
      shown: 'old',
      state: 'ready',
    },
    {
      name: 'updatedAt orders before createdAt; an unreadable time is the oldest',
      versions: [
        version('edited', 1, { updatedAt: '2026-03-02T00:00:00Z' }),
        version('later', 5),
        version('broken', 9, { createdAt: 'not a date' }),
      ],
      shown: 'edited',
      state: 'ready',
    },
    {
      name: 'a failed version with nothing else shows the error',
      versions: [version('x', 1, { processingStatus: 'failed', summary: undefined })],
      shown: 'x',
      state: 'error',
    },
  ])('$name', ({ versions, shown, state }) => {
    const selection = selectVersion(detailWith(versions), null);
    expect(selection.current?.summarizationId).toBe(shown);
    expect(selection.summaryState).toBe(state);
  });

  it('the v2 summary and action items win over the plain ones', () => {
    const selection = selectVersion(
      detailWith([
        version('a', 1, {
          v2: { summary: { markdown: 'new' }, actionItems: [{ title: 'Call Ana' }] },
          actionItems: [{ title: 'old' }],
        }),
      ]),
      null,
    );
    expect(selection.summaryContent).toEqual({ markdown: 'new' });
    expect(selection.actionItems.map((item) => item.title)).toEqual(['Call Ana']);
  });

  it('four versions list the newest first', () => {
    const sorted = sortVersions(
      detailWith([1, 4, 2, 3].map((n) => version(`v${n}`, n))).summarizations,
    );
    expect(sorted.map((v) => v.summarizationId)).toEqual(['v4', 'v3', 'v2', 'v1']);
  });
});

describe('tab states', () => {
  it.each([
    {
      name: 'no version while the transcript is processed',
      detail: { recording: { id: 'r' }, metadata: { isProcessingTranscription: true } },
      states: ['processing', 'processing', 'processing'],
    },
    {
      name: 'no version and no transcript',
      detail: { recording: { id: 'r' } },
      states: ['empty', 'empty', 'empty'],
    },
    {
      name: 'summary ready, action items still extracted, mind map failed',
      detail: detailWith([
        version('a', 1, {
          v2ActionItemsStatus: { status: 'Processing' },
          v2MindMapStatus: { status: 'error' },
        }),
      ]),
      states: ['ready', 'processing', 'error'],
    },
    {
      name: 'summary failed but action items exist',
      detail: detailWith([
        version('a', 1, {
          processingStatus: 'failed',
          summary: undefined,
          actionItems: [{ title: 'Send notes' }],
          flowMindMap: {},
        }),
      ]),
      states: ['error', 'ready', 'ready'],
    },
    {
      name: 'no version and no summary status after the transcription failed',
      detail: {
        recording: { id: 'r' },
        metadata: { transcriptionStatus: 'failed', failureReason: 'The audio file is empty.' },
      },
      states: ['error', 'error', 'error'],
    },
    {
      name: 'a version with no content yet and no final status',
      detail: detailWith([version('a', 1, { processingStatus: undefined, summary: undefined })]),
      states: ['processing', 'processing', 'processing'],
    },
  ])('$name', ({ detail, states }) => {
    const { summaryState, actionItemsState, mindMapState } = selectVersion(detail, null);
    expect([summaryState, actionItemsState, mindMapState]).toEqual(states);
  });

  it('a chosen version is shown while it exists, else the default', () => {
    const detail = detailWith([version('a', 1), version('b', 2)]);
    expect(selectVersion(detail, 'a').current?.summarizationId).toBe('a');
    expect(selectVersion(detail, 'gone').current?.summarizationId).toBe('b');
  });
});

describe('summary details', () => {
  const languages = [
    { code: 'de', name: 'German' },
    { code: 'en-US', name: 'English (US)' },
  ];

  it.each([
    ['', 'en'],
    ['  DE ', 'de'],
    ['german', 'de'],
    ['English (UK)', 'en'],
    ['Klingon', 'de'],
  ])('language %j is %j', (input, code) => {
    expect(normalizeLanguage(input, languages)).toBe(code);
  });

  it('a language with no list to choose from is English', () => {
    expect(normalizeLanguage('Klingon', [])).toBe('en');
  });

  it.each([
    [
      "Some details aren't accurate",
      '  the date is wrong \n',
      "Some details aren't accurate\nDetails: the date is wrong",
    ],
    ['Something important is missing', '   ', 'Something important is missing'],
    ['Other', '  shorter please ', 'shorter please'],
    [null, '', undefined],
  ] as const)('reason %j with details %j is sent as %j', (reason, details, sent) => {
    expect(regenerationReasonText(reason, details)).toBe(sent);
  });

  it('"Other" needs details before it can be sent; no reason never can', () => {
    expect(canSubmitFeedback('Other', '  ')).toBe(false);
    expect(canSubmitFeedback('Other', 'x')).toBe(true);
    expect(canSubmitFeedback('I need more (or less) detail', '')).toBe(true);
    expect(canSubmitFeedback(null, 'text')).toBe(false);
  });
});

describe('speaker references', () => {
  const aliases = speakerAliases({
    SPEAKER_01: { label: 'SPEAKER_01', name: 'Ana' },
    SPEAKER_02: { label: 'SPEAKER_02', name: 'Ana Lima' },
  });

  it.each([
    ['Ana Lima agreed', 2, 'Ana Lima'],
    ['Ana Lima agreed', 8, 'Ana Lima'],
    ['then Ana left', 5, 'Ana'],
    ['then Ana left', 8, 'Ana'],
    ['Speaker 1 said', 3, 'Ana'],
    ['Ana2 is no speaker', 2, undefined],
    ['Banana', 4, undefined],
    ['then Ana left', 11, undefined],
  ])('%j at %i is %j', (text, offset, name) => {
    expect(speakerAt(text, offset, aliases)?.speaker.displayName).toBe(name);
  });
});
