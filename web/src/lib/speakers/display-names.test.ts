import { describe, expect, it } from 'vitest';
import {
  buildSpeakerDisplayMap,
  isPlaceholderName,
  labelDisplayName,
  segmentSpeakerName,
} from './display-names';
import { speakersMapOf } from './store/detail-speakers';
import {
  isNamedSpeaker,
  recountSpeakers,
  speakerShownName,
  type TranscriptSpeaker,
} from './transcript-speaker';
import { userSpeakerDisplayName } from './user-speaker';

const USER_LABEL = 'USER_SPEAKER_5c0e8a41-2b7d-4f19-9e36-d8a1c4b7f052';

describe('speaker display names', () => {
  it.each([
    ['SPEAKER_03', 'Speaker 3'],
    ['SPEAKER_00', 'Speaker 0'],
    ['SPEAKER_12', 'Speaker 12'],
    ['TAG_SPEAKER', 'Unknown'],
    ['UNKNOWN', 'Unknown'],
    [USER_LABEL, 'New Speaker'],
    ['', 'Speaker'],
    ['SPEAKER_x', 'SPEAKER_x'],
    ['Moderator', 'Moderator'],
  ])('label %j reads %j', (label, shown) => {
    expect(labelDisplayName(label)).toBe(shown);
  });

  it('keeps user labels as they are in the picker', () => {
    expect(labelDisplayName(USER_LABEL, { keepUserLabels: true })).toBe(USER_LABEL);
    expect(labelDisplayName('SPEAKER_03', { keepUserLabels: true })).toBe('Speaker 3');
  });

  it('names a library voice nobody named by the start of its id', () => {
    expect(userSpeakerDisplayName({ speakerId: 'abcdef123', name: null, recordingIds: [] })).toBe(
      'Speaker abcdef',
    );
    expect(userSpeakerDisplayName({ speakerId: 'abcdef123', name: '', recordingIds: [] })).toBe(
      'Speaker abcdef',
    );
    expect(userSpeakerDisplayName({ speakerId: 'abcdef123', name: 'Ada', recordingIds: [] })).toBe(
      'Ada',
    );
  });

  it('maps labels and keys to profile names, else to label names', () => {
    const names = buildSpeakerDisplayMap({
      SPEAKER_00: { label: 'SPEAKER_00', speakerProfile: { name: 'Ada' } },
      'spk-1': { label: 'SPEAKER_01', name: 'ignored without a profile' },
      [USER_LABEL]: { label: USER_LABEL, speakerProfile: null },
    });
    expect(Object.fromEntries(names)).toEqual({
      SPEAKER_00: 'Ada',
      'spk-1': 'Speaker 1',
      SPEAKER_01: 'Speaker 1',
      [USER_LABEL]: 'New Speaker',
    });
    expect(segmentSpeakerName({ speakerLabel: 'SPEAKER_00', speaker: 'x' }, names)).toBe('Ada');
    expect(segmentSpeakerName({ speaker: 'SPEAKER_07' }, names)).toBe('Speaker 7');
    expect(segmentSpeakerName({ speaker: '', speakerLabel: '' }, names)).toBe('Speaker');
  });
});

describe('placeholder names', () => {
  it.each([
    ['', true],
    ['  ', true],
    ['UNKNOWN', true],
    ['TAG_SPEAKER', true],
    ['SPEAKER_02', true],
    [USER_LABEL, true],
    ['Speaker 4', true],
    ['speaker 12', true],
    ['Speaker a1B2c3', true],
    ['Speaker a1b2c', false],
    ['Speaker 4 (host)', false],
    ['Ada', false],
  ])('%j is placeholder-like: %s', (name, expected) => {
    expect(isPlaceholderName(name)).toBe(expected);
  });

  const speaker = (name: string | null, label: string): TranscriptSpeaker => ({
    id: label,
    speakerId: label,
    label,
    name,
    source: 'seed',
    segmentCount: 0,
  });

  it('counts a speaker as named by its name, else by a label that is a real name', () => {
    expect(isNamedSpeaker(speaker('Speaker 2', 'SPEAKER_02'))).toBe(false);
    expect(isNamedSpeaker(speaker(null, USER_LABEL))).toBe(false);
    expect(isNamedSpeaker(speaker('Ada', 'SPEAKER_00'))).toBe(true);
    expect(isNamedSpeaker(speaker(null, 'Moderator'))).toBe(true);
  });

  it('counts segments by speaker id, else by label', () => {
    const list = [
      speaker('Ada', 'SPEAKER_00'),
      { ...speaker('Bo', 'USER_SPEAKER_b'), speakerId: 'spk-bo' },
    ];
    const counted = recountSpeakers(list, [
      { speaker: 'SPEAKER_00' },
      { speakerLabel: 'SPEAKER_00', speaker: 'other' },
      { speaker: 'USER_SPEAKER_b' },
      { speaker: 'spk-bo' },
      { speaker: 'spk-bo' },
    ]);
    expect(counted.map((entry) => entry.segmentCount)).toEqual([2, 2]);
  });
});

describe('one name per speaker', () => {
  const speaker = (name: string | null, label: string): TranscriptSpeaker => ({
    id: label,
    speakerId: label,
    label,
    name,
    source: 'seed',
    segmentCount: 0,
  });

  it.each([
    ['Maria', 'SPEAKER_01', 'Maria'],
    [null, 'SPEAKER_01', 'Speaker 1'],
    ['Speaker 2', 'SPEAKER_01', 'Speaker 1'],
    [' ', USER_LABEL, 'New Speaker'],
    [null, 'Moderator', 'Moderator'],
  ])('%j labelled %j is %j in the dialogs and in the transcript', (name, label, shown) => {
    const entry = speaker(name, label);
    expect(speakerShownName(entry)).toBe(shown);
    const names = buildSpeakerDisplayMap(speakersMapOf([entry]));
    expect(segmentSpeakerName({ speaker: label }, names)).toBe(shown);
  });

  it('reads a stand-in profile name as no name, as the dialogs do', () => {
    const names = buildSpeakerDisplayMap({
      SPEAKER_01: { label: 'SPEAKER_01', speakerProfile: { name: 'Speaker 2' } },
    });
    expect(names.get('SPEAKER_01')).toBe('Speaker 1');
  });
});
