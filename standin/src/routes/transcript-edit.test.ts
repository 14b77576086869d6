// The transcript-edit and speaker-library routes keep one picture: a recording's speakers
// map, its segments and the user's voices change together.
import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const standin = useStandinPerFile();
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const MAYA = 'USER_SPEAKER_5c0e8a41-2b7d-4f19-9e36-d8a1c4b7f052';
let token: string;

beforeEach(async () => {
  token = await standin.control.issueToken('user-ada');
});

const call = (method: string, path: string, body?: unknown) => callAs(standin.origin, token, method, path, body);
const v2 = (rest: string) => `/api/v2/transcript-edit/${PLANNING}/${rest}`;
const detail = async () => (await call('GET', `/api/v1/recordings/${PLANNING}`)).body.data;
const speakersOf = (segments: { speakerLabel?: string; speaker?: string }[]) =>
  segments.map((segment) => segment.speakerLabel || segment.speaker);

describe('a recording’s speakers', () => {
  it('lists, creates, renames, merges and deletes, with the segments following', async () => {
    const listed = await call('GET', v2('speakers'));
    expect(listed.body.speakers.map((s: { label: string }) => s.label)).toEqual([
      'SPEAKER_00',
      'SPEAKER_01',
      'SPEAKER_02',
      MAYA,
    ]);
    expect(listed.body.speakers[3]).toMatchObject({ speakerId: MAYA, name: 'Maya Chen', source: 'user' });

    const created = await call('POST', `${v2('speaker')}?editTranslation=true`, {
      speakerId: 'USER_SPEAKER_new',
      speakerLabel: 'USER_SPEAKER_label',
      speakerName: 'Omar',
    });
    expect(created.status).toBe(201);
    expect(created.body.speaker).toEqual({ speakerId: 'USER_SPEAKER_new', label: 'USER_SPEAKER_label', name: 'Omar' });

    await call('POST', `/api/v1/transcript-edit/${PLANNING}/batch`, {
      actions: [
        { type: 'edit_speaker', segmentIndex: 1, speakerId: 'USER_SPEAKER_new' },
        { type: 'edit_text', segmentIndex: 0, text: 'Roadmap first.' },
      ],
    });
    let segments = (await detail()).transcription.transcription.segments;
    expect(segments[0].text).toBe('Roadmap first.');
    expect(speakersOf(segments)[1]).toBe('USER_SPEAKER_label');

    await call('POST', `${v2('speakers/merge-by-label')}?editTranslation=true`, {
      sourceSpeakerLabels: ['SPEAKER_02'],
      targetSpeakerLabel: 'SPEAKER_00',
    });
    const renamed = await call('PUT', v2('speaker/spk-ada/rename'), { newName: 'Ada L.', scope: 'recording' });
    expect(renamed.body.speaker).toMatchObject({ speakerId: 'spk-ada', label: 'SPEAKER_00', name: 'Ada L.' });
    await call('DELETE', `${v2(`speaker-by-label/${encodeURIComponent(MAYA)}`)}?editTranslation=true`);

    const after = await detail();
    segments = after.transcription.transcription.segments;
    expect(speakersOf(segments)).toEqual([
      'SPEAKER_00',
      'USER_SPEAKER_label',
      'SPEAKER_00',
      'SPEAKER_00',
      'SPEAKER_00',
      '',
      'SPEAKER_00',
      'SPEAKER_00',
    ]);
    expect(Object.keys(after.speakers).sort()).toEqual(['SPEAKER_00', 'SPEAKER_01', 'USER_SPEAKER_label']);
    expect(after.speakers.SPEAKER_00.speakerProfile).toEqual({ name: 'Ada L.' });
  });

  it('refuses edits it cannot place and leaves the transcript as it was', async () => {
    const before = await detail();
    const cases: [string, string, unknown, number][] = [
      [
        'POST',
        `/api/v1/transcript-edit/${PLANNING}/batch`,
        {
          actions: [
            { type: 'edit_text', segmentIndex: 0, text: 'ok' },
            { type: 'edit_text', segmentIndex: 99, text: 'x' },
          ],
        },
        400,
      ],
      [
        'POST',
        `/api/v1/transcript-edit/${PLANNING}/segments/replace`,
        { startIndex: 0, endIndex: 0, newSegments: [] },
        400,
      ],
      ['PUT', v2('speaker/nobody/rename'), { newName: 'X' }, 404],
      ['POST', v2('speaker'), { speakerId: 'spk-ada', speakerLabel: 'USER_SPEAKER_x', speakerName: 'Dup' }, 409],
      ['GET', `/api/v2/transcript-edit/0a9c3f71-5e2d-4b86-a1f4-7c8e9d2b6a05/speakers`, undefined, 404],
    ];
    for (const [method, path, body, status] of cases)
      expect((await call(method, path, body)).status, path).toBe(status);
    expect(await detail()).toEqual(before);
  });

  it('splits a segment into pieces that keep its times', async () => {
    const replaced = await call('POST', `/api/v1/transcript-edit/${PLANNING}/segments/replace`, {
      startIndex: 2,
      endIndex: 2,
      newSegments: [
        { text: 'Agreed,', speaker: 'SPEAKER_00' },
        { text: 'and we need two engineers for it.', speaker: 'UNKNOWN' },
      ],
    });
    expect(replaced.status).toBe(200);
    const segments = (await detail()).transcription.transcription.segments;
    expect(segments).toHaveLength(9);
    expect(segments.slice(2, 4)).toMatchObject([
      { text: 'Agreed,', speakerLabel: 'SPEAKER_00', start: 7.9, end: 11.3 },
      { text: 'and we need two engineers for it.', speakerLabel: 'UNKNOWN', start: 7.9, end: 11.3 },
    ]);
  });
});

describe('the speaker library', () => {
  it('lists voices with their recordings; a rename, merge and delete reach the recordings', async () => {
    const list = await call('GET', '/api/v1/speakers/user/user-ada/with-recordings');
    const lena = list.body.find((voice: { speakerId: string }) => voice.speakerId === 'spk-lena');
    expect(lena.recordingIds).toEqual(['c7e2a9d4-1b3f-4e8a-8f6c-0d9b5a2e7c13']);
    expect((await call('GET', '/api/v1/speakers/user/user-ben/with-recordings')).status).toBe(403);

    await call('POST', '/api/v1/speakers/spk-jonas/name', { name: 'Jonas B.' });
    expect((await detail()).speakers.SPEAKER_02.speakerProfile).toEqual({ name: 'Jonas B.' });

    await call('POST', '/api/v1/speakers/merge', { targetSpeakerId: 'spk-ada', sourceSpeakerIds: ['spk-jonas'] });
    expect((await detail()).speakers.SPEAKER_02).toMatchObject({ speakerId: 'spk-ada', name: 'Ada Lindqvist' });

    await call('DELETE', '/api/v1/speakers/7f3a9c21e5d4');
    const ids = (await call('GET', '/api/v1/speakers/user/user-ada/with-recordings')).body.map(
      (voice: { speakerId: string }) => voice.speakerId,
    );
    expect(ids).not.toContain('7f3a9c21e5d4');
    expect(ids).not.toContain('spk-jonas');
  });
});
