// A recording's summary versions: their order, which one is shown by default, and what the
// Summary, Actions and Mind Map tabs show for it. Statuses are read in any letter case.
import { normalizeActionItems } from '../../../lib/recordings/model/action-items';
import { isProcessingState } from '../../../lib/recordings/model/processing';
import { summaryToBlocks } from '../../../lib/recordings/model/summary';
import { normalizeTranscript } from '../../../lib/recordings/model/transcript';
import type {
  ActionItem,
  RecordingDetail,
  Summarization,
  SummaryBlock,
} from '../../../lib/recordings/model/types';

export type TabState = 'ready' | 'processing' | 'error' | 'empty';

type Json = Record<string, unknown>;
const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);
const isNonBlank = (value: unknown) => typeof value === 'string' && value.trim() !== '';
const lower = (value: unknown) => (typeof value === 'string' ? value.toLowerCase() : '');
const isFailed = (status: string) => status === 'failed' || status === 'error';

export function versionTime(version: Summarization): number {
  return Date.parse(version.updatedAt ?? version.createdAt ?? '') || 0;
}

/** Newest first; a version without a readable time counts as the oldest. */
export function sortVersions(
  summarizations: Record<string, Summarization> | null | undefined,
): Summarization[] {
  const versions = Object.entries(summarizations ?? {})
    .filter((entry): entry is [string, Summarization] => isObject(entry[1]))
    .map(([id, version]) =>
      version.summarizationId ? version : { ...version, summarizationId: id },
    );
  return versions.sort((a, b) => versionTime(b) - versionTime(a));
}

/** The version's summary, its v2 form first. */
export function summaryOf(version: Summarization | undefined): unknown {
  if (!version) return undefined;
  return version.v2?.summary ?? version.summary;
}

export function actionItemsOf(version: Summarization | undefined): unknown {
  if (!version) return undefined;
  return version.v2?.actionItems ?? version.actionItems;
}

export function hasSummaryContent(summary: unknown): boolean {
  if (typeof summary === 'string') return summary.trim() !== '';
  if (!isObject(summary)) return false;
  return (
    isNonBlank(summary.markdown) ||
    isNonBlank(summary.content) ||
    (Array.isArray(summary.sections) && summary.sections.length > 0) ||
    (Array.isArray(summary.components) && summary.components.length > 0) ||
    Boolean(summary.tldr) ||
    Boolean(summary.caption)
  );
}

export function isCompletedWithSummary(version: Summarization): boolean {
  return lower(version.processingStatus) === 'completed' && hasSummaryContent(summaryOf(version));
}

/** The newest version still being made, else the newest finished one with a summary, else the newest. */
export function defaultVersion(sorted: Summarization[]): Summarization | undefined {
  return (
    sorted.find((version) => isProcessingState(version.processingStatus)) ??
    sorted.find(isCompletedWithSummary) ??
    sorted[0]
  );
}

function commonState(content: boolean, processing: boolean, status: string): TabState {
  if (content) return 'ready';
  if (processing || isProcessingState(status)) return 'processing';
  if (isFailed(status)) return 'error';
  return 'empty';
}

function transcriptBusyOrDone(detail: RecordingDetail): boolean {
  const transcription = detail.transcription;
  const status = lower(transcription?.processingStatus ?? detail.metadata?.transcriptionStatus);
  const hasTranscript = normalizeTranscript(transcription?.transcription).length > 0;
  return (
    (status === 'completed' && hasTranscript) ||
    detail.metadata?.isProcessingTranscription === true ||
    isProcessingState(status)
  );
}

function transcriptFailed(detail: RecordingDetail): boolean {
  const status = detail.transcription?.processingStatus ?? detail.metadata?.transcriptionStatus;
  return isFailed(lower(status));
}

export function summaryStateOf(
  detail: RecordingDetail,
  version: Summarization | undefined,
): TabState {
  const content = hasSummaryContent(summaryOf(version));
  if (!version && transcriptBusyOrDone(detail)) return 'processing';
  const versionStatus = lower(version?.processingStatus);
  if (version && !content && !['failed', 'error', 'completed'].includes(versionStatus))
    return 'processing';
  const status = lower(version?.processingStatus ?? detail.metadata?.summarizationStatus);
  // Without a word on the summary, a failed transcription is why there is none.
  if (!content && status === '' && transcriptFailed(detail)) return 'error';
  return commonState(content, detail.metadata?.isProcessingSummarization === true, status);
}

export function actionItemsStateOf(
  summaryState: TabState,
  version: Summarization | undefined,
  items: ActionItem[],
): TabState {
  if (summaryState === 'processing') return 'processing';
  if (summaryState === 'error' && items.length === 0) return 'error';
  return commonState(items.length > 0, false, lower(version?.v2ActionItemsStatus?.status));
}

const MIND_MAP_STATUSES = [
  'v2MindMapStatus',
  'contextMindMapStatus',
  'clusterMindMapStatus',
  'speakerMindMapStatus',
] as const;

export function mindMapStateOf(
  summaryState: TabState,
  version: Summarization | undefined,
): TabState {
  if (summaryState === 'processing') return 'processing';
  const status = lower(
    MIND_MAP_STATUSES.map((key) => version?.[key]?.status).find(
      (value) => value !== undefined && value !== null,
    ),
  );
  const content = hasMindMap(version);
  // Without a word on the mind map, a summary that failed (or had no transcript to start
  // from) is why there is none.
  if (summaryState === 'error' && !content && status === '') return 'error';
  return commonState(content, false, status);
}

function hasMindMap(version: Summarization | undefined): boolean {
  const present = (value: unknown) => value !== undefined && value !== null;
  return (
    version !== undefined &&
    [
      version.v2?.mindMap,
      version.v2?.flowMindMap,
      version.flowMindMap,
      version.contextMindMap,
      version.clusterMindMap,
      version.speakerMindMap,
    ].some(present)
  );
}

export interface VersionSelection {
  versions: Summarization[];
  current: Summarization | undefined;
  summaryContent: unknown;
  summaryBlocks: SummaryBlock[];
  actionItems: ActionItem[];
  summaryState: TabState;
  actionItemsState: TabState;
  mindMapState: TabState;
}

/** What the workspace shows for the selected version (the default one when none is selected). */
export function selectVersion(
  detail: RecordingDetail | null | undefined,
  selectedId: string | null,
): VersionSelection {
  const versions = sortVersions(detail?.summarizations);
  const selected = selectedId
    ? versions.find((version) => version.summarizationId === selectedId)
    : undefined;
  const current = selected ?? defaultVersion(versions);
  const summary = summaryOf(current);
  const actionItems = normalizeActionItems(actionItemsOf(current));
  const summaryState = detail ? summaryStateOf(detail, current) : 'empty';
  return {
    versions,
    current,
    summaryContent: summary,
    summaryBlocks: summaryToBlocks(summary),
    actionItems,
    summaryState,
    actionItemsState: actionItemsStateOf(summaryState, current, actionItems),
    mindMapState: mindMapStateOf(summaryState, current),
  };
}
