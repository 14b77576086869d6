// Processing of an uploaded recording the way the service does it, for `make run`: once
// the recording exists and its audio is stored, its statuses move in turn (processing,
// transcript, summary), each step telling the user's change feed. The transcript comes
// from the audio itself (pocketsphinx; one speaker per channel: the microphone, then the
// system's sound), the summary, action items and mind map from the transcript. Tests keep
// the scripted mode, in which uploads stay as they were created.
import { pushNotification } from '../routes/notifications.ts';
import { recordingsOf, type StandinRecording } from '../routes/recordings.ts';
import type { StandinState } from '../state.ts';
import { notesFromTranscript, type Segment } from './notes-from-transcript.ts';
import { transcribeWav, type Utterance } from './pocketsphinx.ts';

export type ProcessingMode = 'scripted' | 'audio';

const SPEAKERS = ['SPEAKER_00', 'SPEAKER_01'];
const started = new WeakSet<StandinRecording>();

function speakerNames(channels: number): Record<string, string> {
  if (channels < 2) return { SPEAKER_00: 'Speaker 1' };
  return { SPEAKER_00: 'You', SPEAKER_01: 'Speaker 2' };
}

export function segmentsOf(channels: Utterance[][]): Segment[] {
  return channels
    .flatMap((utterances, channel) =>
      utterances.map((u) => ({
        text: u.text,
        speaker: SPEAKERS[channel] ?? `SPEAKER_0${channel}`,
        start: u.start,
        end: u.end,
      })),
    )
    .sort((a, b) => a.start - b.start)
    .map((segment, index) => ({ id: `seg-${index + 1}`, ...segment }));
}

function detailOf(recording: StandinRecording): Record<string, unknown> {
  return (recording.detail ??= {});
}

function metadataOf(recording: StandinRecording): Record<string, unknown> {
  const detail = detailOf(recording);
  return (detail['metadata'] ??= {}) as Record<string, unknown>;
}

function setRecordingStatus(recording: StandinRecording, status: string): void {
  const detail = detailOf(recording);
  detail['recording'] = { ...(detail['recording'] ?? {}), processingStatus: status };
}

function tell(state: StandinState, uid: string, recording: StandinRecording): void {
  pushNotification(state, uid, { type: 'recording_updated', status: 'updated', recordingId: recording.id });
  state.changed();
}

async function process(state: StandinState, uid: string, recording: StandinRecording, audio: Buffer): Promise<void> {
  setRecordingStatus(recording, 'processing');
  Object.assign(metadataOf(recording), { isProcessingTranscription: true, transcriptionStatus: 'processing' });
  tell(state, uid, recording);

  const heard = await transcribeWav(audio);
  const segments = segmentsOf(heard);
  const names = speakerNames(heard.length);
  const detail = detailOf(recording);
  detail['transcription'] = { processingStatus: 'completed', transcription: { segments } };
  const used = [...new Set(segments.map((s) => s.speaker))];
  detail['speakers'] = Object.fromEntries(
    used.map((label) => [label, { label, name: names[label] ?? label, speakerId: label }]),
  );
  recording.speakerCount = used.length;
  Object.assign(metadataOf(recording), {
    isProcessingTranscription: false,
    transcriptionStatus: 'completed',
    isProcessingSummarization: true,
    summarizationStatus: 'processing',
  });
  tell(state, uid, recording);

  const notes = notesFromTranscript(recording.title ?? '', segments, (label) => names[label] ?? label);
  const now = new Date().toISOString();
  const id = `sum-${recording.id}`;
  detail['summarizations'] = {
    [id]: {
      summarizationId: id,
      processingStatus: 'completed',
      createdAt: now,
      updatedAt: now,
      settings: { templateName: 'Stand-in notes' },
      v2: {
        summary: { markdown: notes.summaryMarkdown },
        actionItems: { actionItems: notes.actionItems },
        mindMap: notes.mindMap,
      },
    },
  };
  recording.hasSummarization = true;
  recording.summarization = { summary: notes.shortSummary };
  Object.assign(metadataOf(recording), {
    isProcessingSummarization: false,
    summarizationStatus: 'completed',
    hasSummary: true,
  });
  setRecordingStatus(recording, 'completed');
  tell(state, uid, recording);
  console.log(`[standin] Processed "${recording.title ?? recording.id}": ${segments.length} transcript segments`);
}

function fail(state: StandinState, uid: string, recording: StandinRecording, cause: unknown): void {
  console.error(`[standin] Could not process "${recording.title ?? recording.id}": ${(cause as Error).message}`);
  const metadata = metadataOf(recording);
  const transcribed = metadata['transcriptionStatus'] === 'completed';
  setRecordingStatus(recording, 'failed');
  Object.assign(metadata, {
    isProcessingTranscription: false,
    isProcessingSummarization: false,
    ...(transcribed ? {} : { transcriptionStatus: 'failed' }),
    summarizationStatus: 'failed',
  });
  tell(state, uid, recording);
}

/**
 * Starts processing the recording whose audio lives at `key` once both the recording and
 * its audio are there (they arrive in either order). Once per recording; only in audio mode.
 */
export function processWhenReady(state: StandinState, uid: string, key: string | undefined): void {
  if (state.processing !== 'audio' || !key) return;
  const recording = recordingsOf(state, uid).find((r) => r.cloudUrl === key);
  const object = state.objects.get(key);
  if (!recording || !object || started.has(recording)) return;
  started.add(recording);
  void process(state, uid, recording, object.bytes).catch((cause: unknown) => fail(state, uid, recording, cause));
}
