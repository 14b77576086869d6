import { describe, expect, it } from 'vitest';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { audioDownloadName, conversationBaseName } from './download-names';
import { highlightsDayRange, isHighlightsRecording } from './highlights';
import { canSaveTitle } from '../../../components/title-rule';
import { templateChipName } from './template-chip';
import { allowedTabs, visibleTab } from './workspace-tabs';

const recording = (
  fields: Partial<RecordingDetail['recording']> = {},
  tags: RecordingDetail['tags'] = [],
) => ({ recording: { id: 'r1', ...fields }, tags }) as RecordingDetail;

describe('highlights recordings', () => {
  it.each<[string, RecordingDetail, boolean]>([
    ['by type', recording({ recordingType: 'daily_highlights' }), true],
    ['by id', recording({ id: 'daily-highlights-2025-06-09' }), true],
    ['by a label in any letter case', recording({}, [{ id: 't', name: 'HighLights' }]), true],
    [
      'an ordinary recording',
      recording({ recordingType: 'meeting' }, [{ id: 't', name: 'highlight' }]),
      false,
    ],
  ])('%s', (_, detail, expected) => {
    expect(isHighlightsRecording(detail)).toBe(expected);
    expect(allowedTabs(expected)).toEqual(
      expected ? ['summary', 'action'] : ['summary', 'action', 'mindmap', 'transcription'],
    );
  });

  it('falls back to the summary tab when the chosen one is not offered', () => {
    expect(visibleTab('mindmap', true)).toBe('summary');
    expect(visibleTab('transcription', false)).toBe('transcription');
  });

  it("covers the recording's UTC day, whatever the local time of the recording", () => {
    expect(highlightsDayRange(recording({ recordingAt: '2025-06-09T23:30:00-02:00' }))).toEqual({
      start: '2025-06-10T00:00:00.000Z',
      end: '2025-06-10T23:59:59.999Z',
    });
    expect(highlightsDayRange(recording({ createdAt: '2025-06-09T18:00:00Z' }))?.start).toBe(
      '2025-06-09T00:00:00.000Z',
    );
    expect(highlightsDayRange(recording())).toBeUndefined();
  });
});

describe('download names', () => {
  it.each([
    ['Weekly Sync!', 'user/recordings/abc.m4a', 'weekly-sync-audio.m4a'],
    ['Weekly Sync!', 'user/recordings/abc', 'weekly-sync-audio.m4a'],
    ['Weekly Sync!', 'user/recordings.v2/abc', 'weekly-sync-audio.m4a'],
    ['Weekly Sync!', 'user/recordings.v2/abc.tar.wav', 'weekly-sync-audio.wav'],
    [null, 'abc.WAV', 'recording-audio.WAV'],
    ['!!!', 'abc.mp3', 'recording-export-audio.mp3'],
  ])('%s from %s gives %s', (title, path, expected) => {
    expect(audioDownloadName(title, path)).toBe(expected);
  });

  it('names an archive by the title, else by the id', () => {
    expect(conversationBaseName('Q3 Review: Team', 'r1')).toBe('q3-review-team');
    expect(conversationBaseName('', 'r1')).toBe('recording-r1');
  });
});

describe('saving a new title', () => {
  it.each([
    ['a new title', 'Board meeting', 'Standup', true],
    ['only blanks around the same title', '  Standup  ', 'Standup', false],
    ['the same title when the current one has blanks', 'Standup', ' Standup ', false],
    ['a blank title', '   ', 'Standup', false],
    ['a first title', 'Standup', '', true],
  ])('%s', (_, value, current, expected) => {
    expect(canSaveTitle(value, current)).toBe(expected);
  });
});

describe('the template chip', () => {
  const themes: Record<string, string> = { meeting: 'Meeting Notes' };
  it.each([
    [{ templateName: 'Sales call', themeName: 'x', themeId: 'meeting' }, 'Sales call'],
    [{ themeName: 'Interview', themeId: 'meeting' }, 'Interview'],
    [{ theme_id: 'auto_detect' }, 'Auto'],
    [{ themeId: 'meeting' }, 'Meeting Notes'],
    [{ themeId: 'unknown' }, 'unknown'],
    [{}, ''],
    [undefined, ''],
  ])('%j gives "%s"', (settings, expected) => {
    expect(templateChipName(settings, (id) => themes[id])).toBe(expected);
  });
});
