import { describe, expect, it } from 'vitest';
import { normalizeActionItem, normalizeActionItems } from './action-items';
import {
  formatClockMillis,
  formatClockSeconds,
  formatDateKey,
  formatDateTime,
  formatDayHeader,
  formatDurationWords,
  formatShortDate,
  formatTimeOfDay,
  parseServiceDate,
} from './dates';
import { slugify } from './slugify';
import {
  applySpeakerNames,
  buildSpeakerNameMap,
  listSpeakers,
  replaceSpeakerNamesDeep,
  speakerDisplayName,
} from './speakers';
import { summaryToBlocks } from './summary';
import { normalizeTranscript } from './transcript';

// Tests run with TZ=UTC.
const now = new Date('2025-06-15T12:00:00Z');

describe('service dates', () => {
  it.each([
    ['2025-01-05 14:07:00', '2025-01-05T14:07:00.000Z'],
    ['2025-01-05T14:07:00', '2025-01-05T14:07:00.000Z'],
    ['2025-01-05T14:07:00Z', '2025-01-05T14:07:00.000Z'],
    ['2025-01-05T14:07:00+02:00', '2025-01-05T12:07:00.000Z'],
    ['2025-01-05T14:07:00-05:00', '2025-01-05T19:07:00.000Z'],
    ['2025-01-05', '2025-01-05T00:00:00.000Z'],
  ])('%s is %s', (text, iso) => {
    expect(parseServiceDate(text)?.toISOString()).toBe(iso);
  });

  it('gives none for nothing and for text that is not a date, and every formatter an empty text', () => {
    for (const value of [undefined, null, '', 'soon']) {
      expect(parseServiceDate(value)).toBeUndefined();
      expect(
        [formatDateKey, formatShortDate, formatDateTime, formatTimeOfDay, formatDayHeader].map(
          (f) => f(value),
        ),
      ).toEqual(['', '', '', '', '']);
    }
  });

  it('formats in en-US forms', () => {
    expect(formatDateKey('2025-01-05T14:07:00Z')).toBe('2025-01-05');
    expect(formatShortDate('2025-01-05T14:07:00Z')).toBe('Jan 5, 2025');
    expect(formatDateTime('2025-01-05T15:07:00Z', now)).toBe('Jan 5 at 3:07 PM');
    expect(formatDateTime('2024-01-05T00:07:00Z', now)).toBe('Jan 5, 2024 at 12:07 AM');
    expect(formatTimeOfDay('2025-01-05 15:07:00')).toBe('3:07 pm');
    expect(formatTimeOfDay(Date.UTC(2025, 0, 5, 12, 0))).toBe('12:00 pm');
    expect(formatDayHeader('2025-06-15T01:00:00Z', now)).toEqual({
      dayName: 'TODAY',
      restOfDate: 'JUN 15',
    });
    expect(formatDayHeader('2025-09-01T01:00:00Z', now)).toEqual({
      dayName: 'MONDAY',
      restOfDate: 'SEP 1',
    });
  });

  it.each([
    [3600, '1 hr'],
    [3900, '1 hr 5 min'],
    [7200, '2 hr'],
    [720, '12 min'],
    [59, '59 secs'],
    [1, '1 secs'],
    [0.4, '0 secs'],
    [0, ''],
    [-5, ''],
    [undefined, ''],
  ])('duration %s seconds reads "%s"', (seconds, text) => {
    expect(formatDurationWords(seconds)).toBe(text);
  });

  it('writes clock times', () => {
    expect(formatClockSeconds(4503)).toBe('75:03');
    expect(formatClockSeconds(59.6)).toBe('1:00');
    expect(formatClockSeconds(-3)).toBe('0:00');
    expect(formatClockSeconds(undefined)).toBeUndefined();
    expect(formatClockSeconds(Number.NaN)).toBeUndefined();
    expect(formatClockMillis(65000)).toBe('01:05');
    expect(formatClockMillis(999)).toBe('00:00');
  });
});

describe('summary blocks', () => {
  it('splits text into paragraphs at blank lines', () => {
    expect(summaryToBlocks('First part.\n\nSecond part.\n')).toEqual([
      { type: 'paragraph', text: 'First part.' },
      { type: 'paragraph', text: 'Second part.' },
    ]);
  });

  it('reads markdown headings, sections, components and the short texts in that order', () => {
    expect(
      summaryToBlocks({
        markdown: '## Decisions\n\nShip on Friday.\n\n#### Not a heading',
        sections: [
          {
            title: 'Risks',
            summary: 'Two open risks.',
            bullets: ['Budget', 7, ''],
            items: [{ title: 'Hiring' }, 'Vendors', { other: 1 }],
          },
        ],
        components: [
          { type: 'h2', content: 'Next steps' },
          { type: 'li-check', text: 'Send notes' },
          { type: 'ul', items: ['a', { text: 'b' }, { nope: 1 }] },
          { type: 'ul', items: [] },
          'not an object',
        ],
        tldr: '  Short.  ',
        caption: ' ',
      }),
    ).toEqual([
      { type: 'heading', text: 'Decisions' },
      { type: 'paragraph', text: 'Ship on Friday.' },
      { type: 'paragraph', text: '#### Not a heading' },
      { type: 'heading', text: 'Risks' },
      { type: 'paragraph', text: 'Two open risks.' },
      { type: 'list', items: ['Budget', ''] },
      { type: 'list', items: ['Hiring', 'Vendors'] },
      { type: 'heading', text: 'Next steps' },
      { type: 'paragraph', text: 'Send notes' },
      { type: 'list', items: ['a', 'b'] },
      { type: 'paragraph', text: 'Short.' },
    ]);
  });

  it('shows an object it cannot read as raw JSON, and nothing for other values', () => {
    expect(summaryToBlocks({})).toEqual([{ type: 'raw', text: '{}' }]);
    expect(summaryToBlocks({ sections: [] })).toEqual([
      { type: 'raw', text: '{\n  "sections": []\n}' },
    ]);
    expect(summaryToBlocks(null)).toEqual([]);
    expect(summaryToBlocks(42)).toEqual([]);
  });
});

describe('action items', () => {
  it('reads text lines, lists, containers and keyed objects with their fallback ids', () => {
    expect(normalizeActionItems('Call Ana\n\n  Book room  \n')).toEqual([
      { id: 'text-0', title: 'Call Ana' },
      { id: 'text-1', title: 'Book room' },
    ]);
    expect(normalizeActionItems({ actionItems: ['', 'Send deck'] })).toEqual([
      { id: 'container-1', title: 'Send deck', children: [] },
    ]);
    expect(normalizeActionItems(['A', { task: 'B', id: 7 }, 3]).map((i) => i.id)).toEqual([
      'array-0',
      '7',
    ]);
    expect(
      normalizeActionItems({ first: { title: 'X' }, skip: 'text', second: { summary: 'Y' } }),
    ).toMatchObject([
      { id: 'object-0', title: 'X' },
      { id: 'object-1', title: 'Y' },
    ]);
    // A list among the members is no item, but it holds its place in the numbering.
    expect(
      normalizeActionItems({ first: { title: 'X' }, list: ['Z'], gap: null, last: { title: 'Y' } }),
    ).toMatchObject([
      { id: 'object-0', title: 'X' },
      { id: 'object-2', title: 'Y' },
    ]);
    expect(normalizeActionItems({})).toEqual([]);
  });

  it('takes the first present title and numbers children across their three lists', () => {
    const item = normalizeActionItem(
      {
        title: null,
        task: 'Plan launch',
        subtasks: ['Draft'],
        subitems: [{ text: 'Review' }, { nothing: true }],
        children: [{ notes: 'Publish' }],
        assignee: 'Ben',
        deadline: '2025-07-01',
        status: 'open',
        notes: 'Before July',
      },
      'p',
    );
    expect(item).toEqual({
      id: 'p',
      title: 'Plan launch',
      description: 'Before July',
      owner: 'Ben',
      dueDate: '2025-07-01',
      status: 'open',
      children: [
        { id: 'p-0', title: 'Draft', children: [] },
        { id: 'p-1', title: 'Review', children: [] },
        { id: 'p-3', title: 'Publish', description: 'Publish', children: [] },
      ],
    });
    expect(normalizeActionItem({ title: 5 }, 'x')).toBeUndefined();
  });

  it('turns drafted messages into message items with a cleaned preview', () => {
    expect(
      normalizeActionItem(
        {
          task: 'Email the client',
          payload: { email: { body: '  Hi Ana,\n\n  Notes attached. \n' } },
        },
        'e',
      ),
    ).toMatchObject({ actionType: 'draft_email', preview: 'Hi Ana,\nNotes attached.' });
    expect(
      normalizeActionItem(
        {
          title: 'Ping team',
          type: 'TODO',
          metadata: { payload: { message: { body: 'Ship it' } } },
        },
        'm',
      ),
    ).toMatchObject({ actionType: 'send_message', preview: 'Ship it' });
    expect(
      normalizeActionItem(
        { title: 'Call', type: 'phone', payload: { email: { subject: 'x' } } },
        'c',
      ),
    ).toMatchObject({ actionType: 'phone', preview: 'x' });
    expect(
      normalizeActionItem({ title: 'Say hi', type: 'message', context: ' say HI ' }, 's'),
    ).not.toHaveProperty('preview');
  });
});

describe('transcripts', () => {
  it('reads plain text and segment lists, keeping fallback ids by position as received', () => {
    expect(normalizeTranscript('Hello\n\nWorld')).toEqual([
      { id: 'segment-0', text: 'Hello' },
      { id: 'segment-1', text: 'World' },
    ]);
    expect(
      normalizeTranscript({
        segments: [
          { text: '', originalText: 'Kept', speaker: 'A', start: 0, end: 1 },
          { text: '', originalText: '' },
          { text: 'Third' },
          { id: 's9', text: 'Fourth' },
        ],
      }),
    ).toEqual([
      { id: 'segment-0', text: 'Kept', originalText: 'Kept', speaker: 'A', start: 0, end: 1 },
      { id: 'segment-2', text: 'Third' },
      { id: 's9', text: 'Fourth' },
    ]);
    expect(normalizeTranscript({ other: 1 })).toEqual([]);
    expect(normalizeTranscript(undefined)).toEqual([]);
  });
});

describe('speaker names', () => {
  it('uses a chosen name but not a generic "Speaker N" one', () => {
    expect(speakerDisplayName({ name: 'Ana', speakerProfile: { name: ' ' } })).toBe('Ana');
    expect(speakerDisplayName({ name: 'Ana', speakerProfile: { name: 'Ana Ruiz' } })).toBe(
      'Ana Ruiz',
    );
    expect(speakerDisplayName({ speakerProfile: { name: 'Speaker 12' } })).toBeUndefined();
    expect(speakerDisplayName({ name: 'Speaker Jonathan' })).toBe('Speaker Jonathan');
    expect(speakerDisplayName({})).toBeUndefined();
  });

  it('puts a named diarised speaker into every spelling of its label', () => {
    const speakers = { SPEAKER_01: { speakerProfile: { name: 'Ana' } }, SPEAKER_02: {} };
    expect(
      applySpeakerNames(
        'SPEAKER_01 opened. **Speaker 1:** hi. Speaker 01 and Speaker\u00a01, not Speaker 12 or SPEAKER_02.',
        speakers,
      ),
    ).toBe('Ana opened. **Ana:** hi. Ana and Ana, not Speaker 12 or SPEAKER_02.');
    expect(applySpeakerNames('', speakers)).toBe('');
    expect(applySpeakerNames('SPEAKER_01', {})).toBe('SPEAKER_01');
  });

  it('maps user-added speakers by label and by their place among the sorted labels', () => {
    const speakers = {
      'USER_SPEAKER_b.2': { name: 'Bo $1' },
      SPEAKER_00: { name: 'Ana' },
      SPEAKER_x: { name: 'Nobody' },
    };
    expect([...buildSpeakerNameMap(speakers)]).toEqual([
      ['Speaker 0', 'Ana'],
      ['Speaker 2', 'Bo $1'],
      ['USER_SPEAKER_b.2', 'Bo $1'],
    ]);
    expect(applySpeakerNames('USER_SPEAKER_b.2 said; USER_SPEAKER_bx2 did not', speakers)).toBe(
      'Bo $1 said; USER_SPEAKER_bx2 did not',
    );
  });

  it('lists speakers with their aliases', () => {
    expect(
      listSpeakers({
        SPEAKER_03: { label: ' Host ', name: 'Ana' },
        'Speaker 4': { name: 'Speaker 4' },
      }),
    ).toEqual([
      {
        speakerId: 'SPEAKER_03',
        label: 'Host',
        displayName: 'Ana',
        aliases: ['Ana', 'Host', 'SPEAKER_03', 'Speaker 3'],
      },
      {
        speakerId: 'Speaker 4',
        label: 'Speaker 4',
        displayName: 'Speaker 4',
        aliases: ['Speaker 4'],
      },
    ]);
  });

  it('replaces names deep inside a copy: owners by lookup, texts by replacement', () => {
    const speakers = { SPEAKER_01: { name: 'Ana' } };
    const value = { owner: 'Speaker 1', items: ['Speaker 1 asks', { note: 'SPEAKER_01' }], n: 3 };
    const copy = replaceSpeakerNamesDeep(value, speakers);
    expect(copy).toEqual({ owner: 'Ana', items: ['Ana asks', { note: 'Ana' }], n: 3 });
    expect(value.owner).toBe('Speaker 1');
    expect(replaceSpeakerNamesDeep(value, {})).toBe(value);
  });
});

describe('slugify', () => {
  it.each([
    ['  Q3 Review: Team!! ', 'q3-review-team'],
    ['!!!', 'recording-export'],
    ['Ärger über Köln', 'rger-ber-k-ln'],
  ])('%j gives %j', (text, slug) => {
    expect(slugify(text)).toBe(slug);
  });
  it('takes a given default', () => {
    expect(slugify('', 'notes')).toBe('notes');
  });
});
