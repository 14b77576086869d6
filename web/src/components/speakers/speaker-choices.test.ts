import { describe, expect, it } from 'vitest';
import type { TranscriptSpeaker } from '../../lib/speakers/transcript-speaker';
import type { UserSpeaker } from '../../lib/speakers/user-speaker';
import { preselectFinalSpeaker, sortMergeCandidates } from './merge-order';
import { menuPosition } from './menu-position';
import { pickerRows } from './picker-rows';
import { canConfirmRename } from './rename-rule';

const speaker = (speakerId: string, name: string | null, label = speakerId): TranscriptSpeaker => ({
  id: speakerId,
  speakerId,
  label,
  name,
  source: 'seed',
  segmentCount: 1,
});
const voice = (speakerId: string, name: string | null, recordings = 1): UserSpeaker => ({
  speakerId,
  name,
  recordingIds: Array.from({ length: recordings }, (_, i) => `rec-${i}`),
});

describe('the speaker picker', () => {
  const inRecording = [
    speaker('s10', 'Speaker 10 fan'),
    speaker('s2', 'ana'),
    speaker('s1', 'Ben'),
    speaker('s3', 'Speaker 3', 'SPEAKER_03'),
    speaker('s4', null, 'USER_SPEAKER_x'),
  ];
  const globals = [
    voice('g1', 'Cleo'),
    voice('g2', 'ANA'),
    voice('s1', 'Ben'),
    voice('g3', 'Dan', 0),
    voice('g4', null),
  ];

  it('lists named speakers by name and other recordings’ voices not already here', () => {
    const rows = pickerRows(inRecording, globals, '');
    expect(rows.inRecording.map((entry) => entry.speakerId)).toEqual(['s2', 's1', 's10']);
    expect(rows.recentlyUsed.map((entry) => entry.speakerId)).toEqual(['g1']);
    expect(rows.createName).toBeNull();
  });

  it.each([
    ['AN', ['s2', 's10'], [], 'AN'],
    ['  Ana ', ['s2'], [], null],
    ['cleo', [], ['g1'], null],
    ['Zed', [], [], 'Zed'],
  ])('search %j lists %j and %j, offering “Assign as” %j', (search, here, recent, create) => {
    const rows = pickerRows(inRecording, globals, search);
    expect(rows.inRecording.map((entry) => entry.speakerId)).toEqual(here);
    expect(rows.recentlyUsed.map((entry) => entry.speakerId)).toEqual(recent);
    expect(rows.createName).toBe(create);
  });

  it('opens a row menu below its button, or above it near the window bottom, inside the window', () => {
    const view = { width: 800, height: 600 };
    expect(menuPosition({ top: 100, bottom: 120, right: 500 }, view)).toEqual({
      top: 128,
      left: 324,
    });
    expect(menuPosition({ top: 540, bottom: 560, right: 500 }, view)).toEqual({
      top: 436,
      left: 324,
    });
    expect(menuPosition({ top: 100, bottom: 120, right: 60 }, view).left).toBe(8);
    expect(menuPosition({ top: 100, bottom: 120, right: 900 }, view).left).toBe(800 - 8 - 176);
  });
});

describe('the merge dialog', () => {
  const candidates = [
    { speakerId: 'a', label: 'Speaker abcdef', name: null },
    { speakerId: 'b', label: 'Speaker bcdefa', name: '' },
    { speakerId: 'c', label: 'Speaker cdefab', name: 'Zoe' },
    { speakerId: 'd', label: 'x', name: 'ada' },
  ];

  it('lists named speakers first, then by name or label', () => {
    expect(sortMergeCandidates(candidates).map((entry) => entry.speakerId)).toEqual([
      'd',
      'c',
      'a',
      'b',
    ]);
  });

  it('keeps the name of the first selected named speaker, else the first selected', () => {
    expect(preselectFinalSpeaker(candidates, new Set(['a', 'b', 'c']))).toBe('c');
    expect(preselectFinalSpeaker(candidates, new Set(['b', 'a']))).toBe('a');
    expect(preselectFinalSpeaker(candidates, new Set())).toBeNull();
  });
});

describe('the rename dialog', () => {
  it.each([
    ['Ada', '', false, true],
    ['  ', '', false, false],
    ['Ada', 'Ada', false, false],
    [' Ada ', 'Ada', false, false],
    ['Ada B', 'Ada', false, true],
    ['Ada B', 'Ada', true, false],
  ])('name %j over %j (saving %s) may be saved: %s', (name, initial, saving, expected) => {
    expect(canConfirmRename(name, initial, saving)).toBe(expected);
  });
});
