// Processing of a recording the way the service does it, for `make run`: once the
// recording exists and its audio is stored (an upload, an import or a file synced from the
// device), its statuses move in turn (processing, transcript, summary), each step telling
// the user's change feed. The transcript comes from the audio itself (pocketsphinx; one
// unnamed speaker per distinct channel), the summary, action items and mind map from the
// transcript, and the action items become the user's tasks. A failure says why in the
// metadata's `failureReason`. Tests keep the scripted mode, in which uploads stay as they
// were created.
import { addRecordingTasks } from '../routes/action-items.ts';
import { pushNotification } from '../routes/notifications.ts';
import { recordingsOf, type StandinRecording } from '../routes/recordings.ts';
import type { StandinState } from '../state.ts';
import { ProcessingFailure } from './decode-audio.ts';
import { notesFromTranscript, type Segment } from './notes-from-transcript.ts';
import { transcribeAudio, type Utterance } from './pocketsphinx.ts';
import { diarisedLabel } from './speaker-labels.ts';

export type ProcessingMode = 'scripted' | 'audio';

const started = new WeakSet<StandinRecording>();

const GENERIC_FAILURE = 'Something went wrong on our side while processing this recording.';

export function segmentsOf(channels: Utterance[][]): Segment[] {
  return channels
    .flatMap((utterances, channel) =>
      utterances.map((u) => ({
        text: u.text,
        speaker: diarisedLabel(channel),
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

  const heard = await transcribeAudio(audio);
  const segments = segmentsOf(heard);
  const detail = detailOf(recording);
  detail['transcription'] = { processingStatus: 'completed', transcription: { segments } };
  const used = [...new Set(segments.map((s) => s.speaker))];
  // Diarised voices have no names until the user gives them one.
  detail['speakers'] = Object.fromEntries(
    used.map((label) => [label, { label, name: null, speakerProfile: null, speakerId: label, source: 'seed' }]),
  );
  recording.speakerCount = used.length;
  Object.assign(metadataOf(recording), {
    isProcessingTranscription: false,
    transcriptionStatus: 'completed',
    isProcessingSummarization: true,
    summarizationStatus: 'processing',
  });
  tell(state, uid, recording);

  const notes = notesFromTranscript(recording.title ?? '', segments);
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
  addRecordingTasks(state, uid, recording, notes.actionItems, now);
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
    failureReason: cause instanceof ProcessingFailure ? cause.reason : GENERIC_FAILURE,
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
