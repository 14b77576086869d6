import { beforeAll, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from '../routes/test-client.ts';
import { NOTES_HEADING, notesFromTranscript } from './notes-from-transcript.ts';
import { parseTimedWords } from './pocketsphinx.ts';
import { wavFormat } from './wav-header.ts';
import { UNREADABLE_AUDIO } from './decode-audio.ts';
import { doubledToStereo, encodedAs, spokenWav, wordsCaught } from './spoken-audio.ts';

// Details are read as loose JSON: a wrong shape fails the assertion that reads it.
type LooseDetail = Record<string, any>;
type SegmentOut = { text: string; speaker: string };

describe('reading pocketsphinx', () => {
  it('joins each utterance’s words, leaving out silences, fillers and pronunciation marks', () => {
    const report = [
      'we agreed to ship',
      '<s> 0.000 0.020 0.999',
      'we 0.030 0.120 0.25',
      'agreed 0.130 0.450 0.04',
      '<sil> 0.460 0.500 0.99',
      'to(3) 0.510 0.600 0.28',
      '[NOISE] 0.610 0.700 0.5',
      'ship 0.710 0.910 0.74',
      '</s> 0.920 1.000 1.0',
      '<s> 2.000 2.020 0.9',
      '</s> 2.030 2.100 1.0',
      '<s> 3.000 3.020 0.9',
      'friday 3.030 3.400 0.5',
      '</s> 3.410 3.500 1.0',
    ].join('\n');
    expect(parseTimedWords(report)).toEqual([
      { text: 'we agreed to ship', start: 0.03, end: 0.91 },
      { text: 'friday', start: 3.03, end: 3.4 },
    ]);
  });

  it('reads channels and length from a WAV header past other chunks, and nothing from other formats', () => {
    const wav = Buffer.alloc(84);
    wav.write('RIFF', 0, 'latin1');
    wav.write('WAVE', 8, 'latin1');
    wav.write('LIST', 12, 'latin1');
    wav.writeUInt32LE(4, 16);
    wav.write('fmt ', 24, 'latin1');
    wav.writeUInt32LE(16, 28);
    wav.writeUInt16LE(2, 34);
    wav.writeUInt32LE(16_000, 36);
    wav.writeUInt32LE(64_000, 40); // bytes per second: 16 kHz, stereo, 16 bits
    wav.write('data', 48, 'latin1');
    wav.writeUInt32LE(499_200, 52); // 7.8 s
    const header = wav.subarray(0, 56);
    expect(wavFormat(Buffer.concat([header, Buffer.alloc(499_200)]))).toEqual({ channels: 2, seconds: 7.8 });
    // A file cut short holds less than its header says.
    expect(wavFormat(Buffer.concat([header, Buffer.alloc(32_000)]))).toEqual({ channels: 2, seconds: 0.5 });
    expect(wavFormat(Buffer.from('ID3\x04 not a wave file at all, only some bytes here to fill'))).toBeUndefined();
  });
});

describe('notes from a transcript', () => {
  const segments = [
    { id: 'seg-1', text: 'we agreed on the launch date', speaker: 'SPEAKER_01', start: 0, end: 2 },
    { id: 'seg-2', text: 'i will send the report on friday', speaker: 'SPEAKER_02', start: 2, end: 4 },
    { id: 'seg-3', text: '  ', speaker: 'SPEAKER_02', start: 4, end: 5 },
    {
      id: 'seg-4',
      text: 'then we went through every open question about the rollout one by one',
      speaker: 'SPEAKER_01',
      start: 5,
      end: 9,
    },
  ];

  it('quotes the transcript’s own sentences under the labels the desktop puts names on', () => {
    const notes = notesFromTranscript('Planning', segments);
    expect(notes.summaryMarkdown.split('\n')[0]).toBe(`## ${NOTES_HEADING}`);
    expect(notes.summaryMarkdown).toContain('- **Speaker 1:** We agreed on the launch date.');
    expect(notes.summaryMarkdown).toContain('- **Speaker 2:** I will send the report on friday.');
    expect(notes.shortSummary).toBe('We agreed on the launch date.');
    expect(notes.actionItems).toEqual([{ title: 'I will send the report on friday.', owner: 'Speaker 2' }]);
    expect(notes.mindMap.nodes.map((n) => [n.node_id, n.parent_node_id, n.title])).toEqual([
      ['root', '', 'Planning'],
      ['speaker-SPEAKER_01', 'root', 'Speaker 1'],
      ['speaker-SPEAKER_01-0', 'speaker-SPEAKER_01', 'We agreed on the launch date'],
      // A topic is the whole sentence, however long: the map wraps it rather than cut it.
      [
        'speaker-SPEAKER_01-1',
        'speaker-SPEAKER_01',
        'Then we went through every open question about the rollout one by one',
      ],
      ['speaker-SPEAKER_02', 'root', 'Speaker 2'],
      ['speaker-SPEAKER_02-0', 'speaker-SPEAKER_02', 'I will send the report on friday'],
    ]);
  });

  it('says so when nothing was heard', () => {
    const notes = notesFromTranscript('', []);
    expect(notes.summaryMarkdown).toContain('Nothing could be made out in this recording.');
    expect(notes.actionItems).toEqual([]);
    expect(notes.mindMap.nodes).toEqual([expect.objectContaining({ title: 'Recording' })]);
  });
});

describe('processing an upload from its audio', () => {
  const stand = useStandinPerFile();

  async function upload(token: string, id: string, audio: Buffer, uploadFirst: boolean, extension = 'wav') {
    const key = `user-ada/recordings/${id}.${extension}`;
    const create = () =>
      callAs(stand.origin, token, 'POST', '/api/v1/recordings', {
        recording_id: id,
        title: 'Spoken test',
        duration: 5,
        size: audio.length,
        cloud_url: key,
        recording_at: '2026-12-14T09:00:00.000Z',
      });
    const put = async () => fetch(await stand.control.signStorageUrl(key, 'PUT'), { method: 'PUT', body: audio });
    if (uploadFirst) await put();
    expect((await create()).status).toBe(201);
    if (!uploadFirst) await put();
  }

  // Recognition is slow on a busy machine: the wait ends with the test's own time limit.
  async function detailWhenSettled(token: string, id: string) {
    for (;;) {
      const detail = await callAs(stand.origin, token, 'GET', `/api/v1/recordings/${id}?include=all`);
      const status = detail.body.data.recording.processingStatus;
      if (status === 'completed' || status === 'failed') return detail.body.data;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  it('leaves uploads pending in the scripted mode', async () => {
    const token = await stand.control.issueToken('user-ada');
    await upload(token, 'rec-scripted', spokenWav('hello'), false);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const detail = await callAs(stand.origin, token, 'GET', '/api/v1/recordings/rec-scripted?include=all');
    expect(detail.body.data.recording.processingStatus).toBe('pending');
  });

  it('transcribes, summarises and tells the change feed, in whichever order audio and record arrive', async () => {
    await stand.control.setProcessing('audio');
    const token = await stand.control.issueToken('user-ada');
    const audio = spokenWav();
    await upload(token, 'rec-heard', audio, true);
    await upload(token, 'rec-heard-2', audio, false);
    for (const id of ['rec-heard', 'rec-heard-2']) {
      const detail = await detailWhenSettled(token, id);
      expect(detail.recording.processingStatus).toBe('completed');
      const words = detail.transcription.transcription.segments.map((s: { text: string }) => s.text).join(' ');
      // A small model hearing a synthetic voice: some of the words, not all.
      expect(wordsCaught(words)).toBeGreaterThanOrEqual(3);
      const summary = Object.values(detail.summarizations)[0] as { v2: { summary: { markdown: string } } };
      expect(summary.v2.summary.markdown).toContain(NOTES_HEADING);
      expect(detail.metadata).toMatchObject({ transcriptionStatus: 'completed', summarizationStatus: 'completed' });
    }
    const feed = await stand.control.fixture<Record<string, { recordingId: string }[]>>('notifications');
    expect(feed['user-ada'].filter((n) => n.recordingId === 'rec-heard').length).toBeGreaterThanOrEqual(3);
  }, 300_000);

  it('marks a recording it cannot read as failed', async () => {
    await stand.control.setProcessing('audio');
    const token = await stand.control.issueToken('user-ada');
    await upload(token, 'rec-noise', Buffer.from('ID3 this is not a wave file'), false);
    const detail = await detailWhenSettled(token, 'rec-noise');
    expect(detail.recording.processingStatus).toBe('failed');
    expect(detail.metadata).toMatchObject({
      transcriptionStatus: 'failed',
      isProcessingTranscription: false,
      failureReason: UNREADABLE_AUDIO,
    });
  });

  const segmentsIn = (detail: LooseDetail) => detail.transcription.transcription.segments as SegmentOut[];

  // Encoded before any request: the encoders block this process, which also serves the
  // stand-in, and a connection left idle across such a pause may be cut as it is reused.
  let files: [string, Buffer][] = [];
  beforeAll(() => {
    const spoken = spokenWav();
    files = [
      ['wav', doubledToStereo(spoken)],
      ['flac', encodedAs(spoken, 'flac')],
      ['mp3', encodedAs(spoken, 'mp3')],
      ['m4a', encodedAs(spoken, 'm4a')],
    ];
  });

  it('hears every kind of file the desktop imports, and a sound repeated in both channels once', async () => {
    await stand.control.setProcessing('audio');
    const token = await stand.control.issueToken('user-ada');
    await Promise.all(files.map(([extension, audio]) => upload(token, `rec-${extension}`, audio, false, extension)));
    for (const [extension] of files) {
      const detail = await detailWhenSettled(token, `rec-${extension}`);
      expect(detail.recording.processingStatus, extension).toBe('completed');
      const segments = segmentsIn(detail);
      // Heard at all is what shows the format was decoded: the small model catches fewer words
      // of a lossy copy of its synthetic voice than of the original.
      const expected = ['mp3', 'm4a'].includes(extension) ? 1 : 3;
      expect(wordsCaught(segments.map((s) => s.text).join(' ')), extension).toBeGreaterThanOrEqual(expected);
      expect(new Set(segments.map((s) => s.speaker)), extension).toEqual(new Set(['SPEAKER_01']));
    }
  }, 300_000);

  it('processes a file synced from the device once its session closes', async () => {
    await stand.control.setProcessing('audio');
    const token = await stand.control.issueToken('user-new');
    const call = (method: string, path: string, body?: unknown) => callAs(stand.origin, token, method, path, body);
    const deviceId = (await call('GET', '/api/v1/devices')).body.devices[0].model_string as string;
    const session = (await call('POST', '/api/v1/sync/initial', { deviceId, bindKey: 'user-new00000000' })).body.data
      .token as string;
    const audio = spokenWav();
    const target = await call('POST', '/api/v1/sync/upload', {
      deviceId,
      token: session,
      fileName: 'REC20240315143005.wav',
      fileSize: audio.length,
      timestamp: '2024-03-15T14:30:05.000Z',
    });
    await fetch(target.body.uploadUrl, { method: 'PUT', body: audio });
    const recordingId = target.body.recordingId as string;
    const uploadedFiles = [{ devicePath: 'REC20240315143005.wav', recordingId, s3Key: target.body.s3Key }];
    expect(
      (await call('POST', '/api/v1/sync/complete', { deviceId, token: session, uploadedFiles, failedFiles: [] }))
        .status,
    ).toBe(200);
    const detail = await detailWhenSettled(token, recordingId);
    expect(detail.recording.processingStatus).toBe('completed');
    expect(
      wordsCaught(
        segmentsIn(detail)
          .map((s) => s.text)
          .join(' '),
      ),
    ).toBeGreaterThanOrEqual(3);
  }, 300_000);

  it('leaves its voices unnamed, makes tasks of the action items, and a rename or a move reaches the notes', async () => {
    await stand.control.setProcessing('audio');
    const token = await stand.control.issueToken('user-ada');
    await upload(token, 'rec-notes', spokenWav(), true);
    let detail = await detailWhenSettled(token, 'rec-notes');
    expect(detail.speakers).toEqual({
      SPEAKER_01: { label: 'SPEAKER_01', name: null, speakerProfile: null, speakerId: 'SPEAKER_01', source: 'seed' },
    });
    const version = () => Object.values(detail.summarizations)[0] as LooseDetail;
    expect(version().v2.summary.markdown).toContain('- **Speaker 1:** ');

    const items = version().v2.actionItems.actionItems as { title: string; owner: string }[];
    expect(items.length).toBeGreaterThan(0);
    expect(items.every((item) => item.owner === 'Speaker 1')).toBe(true);
    const tasks = await callAs(
      stand.origin,
      token,
      'GET',
      '/api/v1/global-action-items/hierarchy?recordingId=rec-notes',
    );
    const listed = (tasks.body.data as { subtasks: { title: string; recordingId: string }[] }[]).flatMap(
      (g) => g.subtasks,
    );
    expect(listed.map((task) => task.title)).toEqual(items.map((item) => item.title));
    expect(listed.every((task) => task.recordingId === 'rec-notes')).toBe(true);

    const speakerNode = () =>
      (version().v2.mindMap.nodes as { node_id: string; title: string }[]).find(
        (n) => n.node_id === 'speaker-SPEAKER_01',
      );
    expect(speakerNode()?.title).toBe('Speaker 1');
    const renamed = await callAs(
      stand.origin,
      token,
      'PUT',
      '/api/v2/transcript-edit/rec-notes/speaker/SPEAKER_01/rename',
      {
        newName: 'Maria',
        scope: 'recording',
      },
    );
    expect(renamed.status).toBe(200);
    detail = (await callAs(stand.origin, token, 'GET', '/api/v1/recordings/rec-notes?include=all')).body.data;
    expect(speakerNode()?.title).toBe('Maria');
    expect(detail.speakers.SPEAKER_01.speakerProfile).toEqual({ name: 'Maria' });

    // Every segment handed to a speaker made on the spot: the notes name that one now.
    const edit = (method: string, path: string, body: unknown) =>
      callAs(stand.origin, token, method, `/api/v2/transcript-edit/rec-notes${path}`, body);
    const created = { speakerId: 'USER_SPEAKER_omar', speakerLabel: 'USER_SPEAKER_o1', speakerName: 'Omar' };
    expect((await edit('POST', '/speaker', created)).status).toBe(201);
    const replaced = await edit('PUT', '/speaker/replace', {
      oldSpeakerId: 'SPEAKER_01',
      newSpeakerId: 'USER_SPEAKER_omar',
    });
    expect(replaced.status).toBe(200);
    detail = (await callAs(stand.origin, token, 'GET', '/api/v1/recordings/rec-notes?include=all')).body.data;
    expect(version().v2.summary.markdown).toContain('- **USER_SPEAKER_o1:** ');
    expect(version().v2.summary.markdown).not.toContain('Speaker 1');
    const owners = (version().v2.actionItems.actionItems as { owner: string }[]).map((item) => item.owner);
    expect(new Set(owners)).toEqual(new Set(['USER_SPEAKER_o1']));
    const nodes = version().v2.mindMap.nodes as { node_id: string; parent_node_id: string; title: string }[];
    expect(nodes.filter((n) => n.parent_node_id === 'root').map((n) => [n.node_id, n.title])).toEqual([
      ['speaker-USER_SPEAKER_o1', 'Omar'],
    ]);
    expect(nodes.filter((n) => n.parent_node_id === 'speaker-USER_SPEAKER_o1').length).toBeGreaterThan(0);

    // The same when every segment of a speaker is given another one by hand.
    const lena = { speakerId: 'USER_SPEAKER_lena', speakerLabel: 'USER_SPEAKER_l1', speakerName: 'Lena' };
    expect((await edit('POST', '/speaker', lena)).status).toBe(201);
    const actions = segmentsIn(detail).map((_segment, segmentIndex) => ({
      type: 'edit_speaker',
      segmentIndex,
      speakerId: 'USER_SPEAKER_lena',
    }));
    const batch = await callAs(stand.origin, token, 'POST', '/api/v1/transcript-edit/rec-notes/batch', { actions });
    expect(batch.status).toBe(200);
    detail = (await callAs(stand.origin, token, 'GET', '/api/v1/recordings/rec-notes?include=all')).body.data;
    expect(version().v2.summary.markdown).toContain('- **USER_SPEAKER_l1:** ');
    expect(
      (version().v2.mindMap.nodes as { node_id: string; title: string }[]).find(
        (n) => n.node_id === 'speaker-USER_SPEAKER_l1',
      )?.title,
    ).toBe('Lena');
  }, 300_000);
});
