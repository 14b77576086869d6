import { describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from '../routes/test-client.ts';
import { NOTES_HEADING, notesFromTranscript } from './notes-from-transcript.ts';
import { parseTimedWords } from './pocketsphinx.ts';
import { wavFormat } from './wav-header.ts';
import { spokenWav, wordsCaught } from './spoken-audio.ts';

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
    { id: 'seg-1', text: 'we agreed on the launch date', speaker: 'SPEAKER_00', start: 0, end: 2 },
    { id: 'seg-2', text: 'i will send the report on friday', speaker: 'SPEAKER_01', start: 2, end: 4 },
    { id: 'seg-3', text: '  ', speaker: 'SPEAKER_01', start: 4, end: 5 },
  ];
  const names = (label: string) => ({ SPEAKER_00: 'You', SPEAKER_01: 'Speaker 2' })[label] ?? label;

  it('says it understands nothing and quotes the transcript’s own sentences', () => {
    const notes = notesFromTranscript('Planning', segments, names);
    expect(notes.summaryMarkdown.split('\n')[0]).toBe(`## ${NOTES_HEADING}`);
    expect(notes.summaryMarkdown).toContain('- **You:** We agreed on the launch date.');
    expect(notes.summaryMarkdown).toContain('- **Speaker 2:** I will send the report on friday.');
    expect(notes.shortSummary).toBe('We agreed on the launch date.');
    expect(notes.actionItems).toEqual([{ title: 'I will send the report on friday.', owner: 'SPEAKER_01' }]);
    expect(notes.mindMap.nodes.map((n) => [n.parent_node_id, n.title])).toEqual([
      ['', 'Planning'],
      ['root', 'You'],
      ['speaker-0', 'We agreed on the launch date'],
      ['root', 'Speaker 2'],
      ['speaker-1', 'I will send the report on friday'],
    ]);
  });

  it('says so when nothing was heard', () => {
    const notes = notesFromTranscript('', [], names);
    expect(notes.summaryMarkdown).toContain('Nothing could be made out in this recording.');
    expect(notes.actionItems).toEqual([]);
    expect(notes.mindMap.nodes).toEqual([expect.objectContaining({ title: 'Recording' })]);
  });
});

describe('processing an upload from its audio', () => {
  const stand = useStandinPerFile();

  async function upload(token: string, id: string, audio: Buffer, uploadFirst: boolean) {
    const key = `user-ada/recordings/${id}.wav`;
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

  async function detailWhenSettled(token: string, id: string) {
    for (let i = 0; i < 600; i++) {
      const detail = await callAs(stand.origin, token, 'GET', `/api/v1/recordings/${id}?include=all`);
      const status = detail.body.data.recording.processingStatus;
      if (status === 'completed' || status === 'failed') return detail.body.data;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('the recording never settled');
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
  }, 120_000);

  it('marks a recording it cannot read as failed', async () => {
    await stand.control.setProcessing('audio');
    const token = await stand.control.issueToken('user-ada');
    await upload(token, 'rec-noise', Buffer.from('ID3 this is not a wave file'), false);
    const detail = await detailWhenSettled(token, 'rec-noise');
    expect(detail.recording.processingStatus).toBe('failed');
    expect(detail.metadata).toMatchObject({ transcriptionStatus: 'failed', isProcessingTranscription: false });
  });
});
