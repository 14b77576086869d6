import { describe, expect, it } from 'vitest';
import type { ActionItem, TranscriptSegment } from '../../../lib/recordings/model/types';
import { markdownToPlainText } from './markdown-text';
import {
  actionItemsAsMarkdown,
  actionItemsAsText,
  summaryAsMarkdown,
  summaryAsText,
  transcriptAsMarkdown,
  transcriptAsText,
} from './text-forms';

const items: ActionItem[] = [
  {
    id: '1',
    title: 'Ship the beta',
    owner: 'Ada',
    dueDate: '2026-03-04T15:07:00Z',
    description: 'Before the review.',
    children: [
      { id: '1-0', title: 'Write the guide', status: 'Completed' },
      { id: '1-1', title: 'Tell support' },
    ],
  },
  { id: '2', title: 'Book the room', dueDate: 'next week', children: [] },
];

const segments: TranscriptSegment[] = [
  { text: 'Hello there.', speaker: 'SPEAKER_00' },
  { text: 'Second line.', speaker: 'SPEAKER_00' },
  { text: 'Hi!', speakerLabel: 'SPEAKER_01', speaker: 'ignored' },
  { text: '', speaker: 'SPEAKER_01' },
  { text: 'Back to me.', speaker: 'SPEAKER_00' },
];
const names = new Map([['SPEAKER_00', 'Ada']]);

describe('summary forms', () => {
  it('writes Markdown with the title first unless it has one', () => {
    const markdown = '**Decisions**\n\n\n\n  ### **Roadmap**  \n1. Sync first\n- owner: Ben\n';
    expect(summaryAsMarkdown({ markdown }, 'Weekly sync')).toBe(
      '# Weekly sync\n\n## Decisions\n\n### Roadmap\n• Sync first\n- owner: Ben',
    );
    expect(summaryAsMarkdown('# Own title\nText', 'Weekly sync')).toBe('# Own title\nText');
  });

  it('writes text from Markdown and from structured summaries', () => {
    expect(summaryAsText(undefined)).toBe('Summary is not available yet.');
    expect(
      summaryAsText(
        '## Plan\n---\n- [x] **done** item\n  * nested _it_\n> quoted [link](https://x.y)\n`code` snake_case_name',
      ),
    ).toBe('Plan\n\n• done item\n  • nested it\nquoted link\ncode snake_case_name');
    expect(
      summaryAsText({ sections: [{ title: 'Next', content: 'Ship **it**', bullets: ['One'] }] }),
    ).toBe('NEXT\n\nShip it\n\n• One');
    expect(summaryAsMarkdown({ sections: [{ title: 'Next' }] }, 'T')).toBe('NEXT');
  });

  it('keeps code fences and collapses blank runs in plain text', () => {
    expect(markdownToPlainText('```js\n\n\n\nx\n***\n')).toBe('```js\n\nx');
  });
});

describe('action item forms', () => {
  it('writes Markdown with check boxes', () => {
    expect(actionItemsAsMarkdown(items, 'Weekly sync')).toBe(
      [
        'Weekly sync - Action Items',
        '',
        '## **Ship the beta**',
        '',
        '**Assignee:** Ada | **Due:** 2026-03-04T15:07:00Z',
        '',
        'Before the review.',
        '',
        '- [x] Write the guide',
        '- [ ] Tell support',
        '',
        '## **Book the room**',
        '',
        '**Due:** next week',
        '',
        '- [ ] Book the room',
      ].join('\n'),
    );
    expect(actionItemsAsMarkdown([])).toBe(
      '# Action Items\n\nNo action items have been extracted yet.',
    );
  });

  it('writes text with readable due dates', () => {
    expect(actionItemsAsText(items)).toBe(
      [
        'Ship the beta',
        '',
        'Assignee: Ada | Due: Mar 4, 3:07 PM',
        '',
        'Before the review.',
        '',
        '  - Write the guide',
        '  - Tell support',
        '',
        'Book the room',
        '',
        'Due: next week',
        '',
        '  - Book the room',
      ].join('\n'),
    );
    expect(actionItemsAsText([])).toBe('No action items have been extracted yet.');
  });
});

describe('transcript forms', () => {
  it('names each run of one speaker once', () => {
    expect(transcriptAsMarkdown(segments, names, 'Weekly sync')).toBe(
      [
        'Weekly sync - Transcript',
        '',
        '**Ada:**',
        'Hello there.',
        'Second line.',
        '',
        '**SPEAKER_01:**',
        'Hi!',
        '',
        '**Ada:**',
        'Back to me.',
      ].join('\n'),
    );
    expect(transcriptAsText(segments.slice(0, 3), names)).toBe(
      'Ada:\nHello there.\nSecond line.\n\nSPEAKER_01:\nHi!',
    );
    expect(transcriptAsText([], names)).toBe('Transcription is not available yet.');
    expect(transcriptAsMarkdown([], names)).toBe(
      '# Transcription\n\nTranscription is not available yet.',
    );
  });
});
