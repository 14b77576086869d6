// A shared recording as the public page reads it: the service's reply made safe, its
// summarization in the shape the workspace views take, and the state of each tab.
import { isObject } from '../../../lib/chat/normalize';
import { normalizeActionItems } from '../../../lib/recordings/model/action-items';
import {
  applySpeakerNamesToSummary,
  replaceSpeakerNamesDeep,
  type SpeakerMap,
} from '../../../lib/recordings/model/speakers';
import { summaryText, summaryToBlocks } from '../../../lib/recordings/model/summary';
import { normalizeTranscript } from '../../../lib/recordings/model/transcript';
import type {
  ActionItem,
  RecordingDetail,
  Summarization,
  SummaryBlock,
  TranscriptSegment,
} from '../../../lib/recordings/model/types';

export type SharedTabState = 'ready' | 'processing' | 'error' | 'empty';

export interface SharedRecording {
  recording: {
    id: string;
    title: string | null;
    description: string | null;
    duration: number | null;
    createdAt: string | null;
    speakers: SpeakerMap;
  };
  owner: { displayName: string | null; profileImageUrl: string | null };
  transcription: { transcription?: unknown; processingStatus?: string } | null;
  summarization: Record<string, unknown> | null;
}

const text = (value: unknown): string | null => (typeof value === 'string' ? value : null);

/** The reply's recording, or undefined when it has none. */
export function normalizeSharedRecording(raw: unknown): SharedRecording | undefined {
  if (!isObject(raw) || !isObject(raw['recording'])) return undefined;
  const recording = raw['recording'];
  const owner = isObject(raw['owner']) ? raw['owner'] : {};
  const transcription = isObject(raw['transcription']) ? raw['transcription'] : null;
  return {
    recording: {
      id: text(recording['id']) ?? '',
      title: text(recording['title']),
      description: text(recording['description']),
      duration: typeof recording['duration'] === 'number' ? recording['duration'] : null,
      createdAt: text(recording['createdAt']),
      speakers: isObject(recording['speakers']) ? (recording['speakers'] as SpeakerMap) : {},
    },
    owner: {
      displayName: text(owner['displayName']),
      profileImageUrl: text(owner['profileImageUrl']),
    },
    transcription: transcription && {
      transcription: transcription['transcription'],
      processingStatus: text(transcription['processingStatus']) ?? undefined,
    },
    summarization: isObject(raw['summarization']) ? raw['summarization'] : null,
  };
}

const STATE_KEYS = [
  'v2ActionItemsStatus',
  'v2MindMapStatus',
  'contextMindMapStatus',
  'clusterMindMapStatus',
  'speakerMindMapStatus',
] as const;

/** The summarization in the record the workspace's views read. */
export function toSummarization(raw: Record<string, unknown> | null): Summarization | undefined {
  if (!raw) return undefined;
  const summarization: Summarization = {
    summarizationId: text(raw['summarizationId']) ?? text(raw['id']) ?? undefined,
    createdAt: text(raw['createdAt']) ?? undefined,
    updatedAt: text(raw['updatedAt']) ?? undefined,
    processingStatus: text(raw['processingStatus']) ?? undefined,
    summary: raw['summary'],
    v2: {
      summary: raw['v2Summary'],
      actionItems: raw['v2ActionItems'],
      mindMap: raw['v2MindMap'],
      flowMindMap: raw['v2MindMap'],
      speakerMindMap: raw['speakerMindMap'],
      contextMindMap: raw['contextMindMap'],
      clusterMindMap: raw['clusterMindMap'],
    },
  };
  // The states go on as the service sent them.
  const states = summarization as Record<string, unknown>;
  for (const key of STATE_KEYS) states[key] = raw[key];
  return summarization;
}

/** A state from a service status: processing, failed, or nothing to show. */
function stateFromStatus(status: unknown): SharedTabState {
  const value = typeof status === 'string' ? status.toLowerCase() : '';
  if (value === 'processing' || value === 'pending') return 'processing';
  if (value === 'failed' || value === 'error') return 'error';
  return 'empty';
}

const present = (value: unknown) =>
  value !== null && value !== undefined && !(typeof value === 'string' && value.trim() === '');

export interface SharedView {
  title: string;
  summarization: Summarization | undefined;
  /** The summary with speaker names put in. */
  summary: unknown;
  summaryBlocks: SummaryBlock[];
  actionItems: ActionItem[];
  segments: TranscriptSegment[];
  /** The recording as the transcript view reads a detail. */
  detail: RecordingDetail;
  states: {
    summary: SharedTabState;
    actions: SharedTabState;
    mindmap: SharedTabState;
    transcript: SharedTabState;
  };
  processing: boolean;
  /** Neither the summary nor the transcript is there yet while it is processed. */
  showProcessingView: boolean;
}

export function sharedView(shared: SharedRecording): SharedView {
  const speakers = shared.recording.speakers;
  const summarization = toSummarization(shared.summarization);
  const rawSummary = present(summarization?.v2?.summary)
    ? summarization?.v2?.summary
    : summarization?.summary;
  const summary = applySpeakerNamesToSummary(rawSummary, speakers);
  const summaryReady = summaryText(summary).trim() !== '';
  const summaryState = summaryReady ? 'ready' : stateFromStatus(summarization?.processingStatus);
  const summaryProcessing = summaryState === 'processing';

  const rawItems = present(summarization?.v2?.actionItems)
    ? summarization?.v2?.actionItems
    : summarization?.actionItems;
  const actionItems = replaceSpeakerNamesDeep(normalizeActionItems(rawItems), speakers);
  const hasMindMap = ['mindMap', 'speakerMindMap', 'contextMindMap', 'clusterMindMap'].some((key) =>
    present(summarization?.v2?.[key]),
  );
  const segments = normalizeTranscript(shared.transcription?.transcription);
  const states = {
    summary: summaryState,
    actions: summaryProcessing ? 'processing' : actionItems.length > 0 ? 'ready' : 'empty',
    mindmap: summaryProcessing ? 'processing' : hasMindMap ? 'ready' : 'empty',
    transcript:
      segments.length > 0 ? 'ready' : stateFromStatus(shared.transcription?.processingStatus),
  } satisfies SharedView['states'];
  const processing = Object.values(states).includes('processing');

  return {
    title: shared.recording.title?.trim() || 'Untitled Recording',
    summarization,
    summary,
    summaryBlocks: summaryToBlocks(summary),
    actionItems,
    segments,
    detail: {
      recording: {
        id: shared.recording.id,
        title: shared.recording.title,
        description: shared.recording.description,
        duration: shared.recording.duration ?? undefined,
        createdAt: shared.recording.createdAt ?? undefined,
      },
      transcription: (shared.transcription as RecordingDetail['transcription']) ?? null,
      speakers: speakers as RecordingDetail['speakers'],
    },
    states,
    processing,
    showProcessingView: processing && states.summary !== 'ready' && states.transcript !== 'ready',
  };
}
