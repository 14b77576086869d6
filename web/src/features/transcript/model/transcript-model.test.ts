import { describe, expect, it } from 'vitest';
import type { TranscriptSegment } from '../../../lib/recordings/model/types';
import { copyAllText, copySelectedText } from './copy-format';
import { splitAroundPassage, splitAtCaret } from './split';
import { transcriptView } from './transcript-rows';

const segment: TranscriptSegment = {
  id: 'seg-3',
  text: 'alpha beta gamma',
  speaker: 'SPEAKER_00',
  start: 7,
  end: 9,
};

describe('splitting a segment', () => {
  it('around the middle word gives three segments, the middle one unknown', () => {
    const text = segment.text ?? '';
    const plan = splitAroundPassage(segment, 2, text, 6, 10);
    expect(plan?.pieces).toEqual([
      { text: 'alpha', speaker: 'SPEAKER_00' },
      { text: 'beta', speaker: 'UNKNOWN' },
      { text: 'gamma', speaker: 'SPEAKER_00' },
    ]);
    expect(plan?.segments).toEqual([
      { id: 'seg-3-split-0', text: 'alpha', speaker: 'SPEAKER_00', start: 7, end: 9 },
      {
        id: 'seg-3-split-1',
        text: 'beta',
        speaker: 'UNKNOWN',
        speakerLabel: 'UNKNOWN',
        start: 7,
        end: 9,
      },
      { id: 'seg-3-split-2', text: 'gamma', speaker: 'SPEAKER_00', start: 7, end: 9 },
    ]);
  });

  it.each([
    ['the whole text', 0, 16],
    ['a passage with only blanks beside it', 0, 11],
  ])('around %s does nothing when fewer than two pieces remain', (_case, start, end) => {
    const lonely = { ...segment, text: 'alpha beta ' };
    expect(
      splitAroundPassage(lonely, 0, lonely.text, start, Math.min(end, lonely.text.length)),
    ).toBeNull();
  });

  it('at the caret gives two halves with the same speaker and times; at either end nothing', () => {
    const plan = splitAtCaret(
      { text: 'one two', speakerLabel: 'SPEAKER_01', start: 1 },
      4,
      'one two',
      3,
    );
    expect(plan?.pieces).toEqual([
      { text: 'one', speaker: 'SPEAKER_01' },
      { text: 'two', speaker: 'SPEAKER_01' },
    ]);
    expect(plan?.segments.map((piece) => piece.id)).toEqual(['4-split-0', '4-split-1']);
    expect(splitAtCaret(segment, 0, 'alpha beta', 0)).toBeNull();
    expect(splitAtCaret(segment, 0, 'alpha beta', 10)).toBeNull();
    expect(splitAtCaret({ text: 'a b' }, 0, 'a b', 1)?.pieces[0]?.speaker).toBe('UNKNOWN');
  });
});

describe('copying', () => {
  const names = new Map([['SPEAKER_00', 'Ada']]);
  const rows = transcriptView(
    {
      recording: { id: 'r' },
      transcription: {
        transcription: {
          segments: [
            { text: ' Hello there. ', speaker: 'SPEAKER_00', start: 65 },
            { text: '', originalText: '' },
            { text: 'No time here.', speaker: 'SPEAKER_01' },
            { originalText: 'Only the original.', speaker: 'SPEAKER_00', start: 3 },
          ],
        },
      },
    },
    names,
  ).rows;

  it('keeps the service positions of the rows it shows', () => {
    expect(rows.map((row) => row.index)).toEqual([0, 2, 3]);
  });

  it('copies everything with speaker and time headers', () => {
    expect(copyAllText(rows)).toBe(
      'Ada • 1:05\nHello there.\n\nSpeaker 1\nNo time here.\n\nAda • 0:03\nOnly the original.',
    );
  });

  it.each([
    [
      { includeSpeaker: true, includeTimestamp: false },
      'Ada\nHello there.\n\nAda\nOnly the original.',
    ],
    [
      { includeSpeaker: true, includeTimestamp: true },
      'Ada • 1:05\nHello there.\n\nAda • 0:03\nOnly the original.',
    ],
    [{ includeSpeaker: false, includeTimestamp: false }, 'Hello there.\n\nOnly the original.'],
  ])('copies the selection in order with %j', (options, expected) => {
    expect(copySelectedText(rows, new Set([3, 0]), options)).toBe(expected);
  });
});
