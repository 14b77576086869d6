// Which summary version the workspace shows and how far each of its parts has come. The
// summary area brings the full version rules with its tab; until then the page reads
// the newest version this way so that its states and processing flag are right.
import { useState } from 'react';
import { normalizeActionItems } from '../../lib/recordings/model/action-items';
import { isProcessingState } from '../../lib/recordings/model/processing';
import { summaryToBlocks } from '../../lib/recordings/model/summary';
import type {
  ActionItem,
  RecordingDetail,
  Summarization,
  SummaryBlock,
} from '../../lib/recordings/model/types';
import type { ContentState } from '../../features/workspace/model/tab-states';

export interface SummaryVersions {
  versions: Summarization[];
  current: Summarization | undefined;
  summaryContent: unknown;
  summaryBlocks: SummaryBlock[];
  actionItems: ActionItem[];
  selectedId: string | null;
  setSelectedId: (id: string | null) => void;
  summaryState: ContentState;
  actionItemsState: ContentState;
  mindMapState: ContentState;
}

const lower = (value: unknown) => (typeof value === 'string' ? value.toLowerCase() : '');
const time = (version: Summarization) =>
  Date.parse(version.updatedAt ?? version.createdAt ?? '') || 0;

function hasContent(value: unknown): boolean {
  if (typeof value === 'string') return value.trim() !== '';
  if (typeof value !== 'object' || value === null) return false;
  const object = value as Record<string, unknown>;
  return (
    (typeof object.markdown === 'string' && object.markdown.trim() !== '') ||
    (typeof object.content === 'string' && object.content.trim() !== '') ||
    (Array.isArray(object.sections) && object.sections.length > 0) ||
    (Array.isArray(object.components) && object.components.length > 0) ||
    Boolean(object.tldr) ||
    Boolean(object.caption)
  );
}

function commonState(status: unknown, processing: boolean, content: boolean): ContentState {
  if (content) return 'ready';
  if (processing || isProcessingState(status)) return 'processing';
  return ['failed', 'error'].includes(lower(status)) ? 'error' : 'empty';
}

const summaryOf = (version: Summarization | undefined) => version?.v2?.summary ?? version?.summary;

export function useSummaryVersionsSeam(
  recordingId: string | undefined,
  detail: RecordingDetail | undefined,
  transcriptSegmentCount: number,
): SummaryVersions {
  const [selected, setSelected] = useState<{ recordingId?: string; id: string | null }>({
    id: null,
  });
  const selectedId = selected.recordingId === recordingId ? selected.id : null;
  const setSelectedId = (id: string | null) => setSelected({ recordingId, id });

  const map = detail?.summarizations ?? {};
  const versions = Object.entries(map)
    .filter(([, version]) => typeof version === 'object' && version !== null)
    .map(([id, version]) => ({ ...version, summarizationId: version.summarizationId ?? id }))
    .sort((a, b) => time(b) - time(a));
  const fallback =
    versions.find((version) => isProcessingState(version.processingStatus)) ??
    versions.find(
      (version) => lower(version.processingStatus) === 'completed' && summaryOf(version),
    ) ??
    versions[0];
  const current =
    (selectedId ? versions.find((version) => version.summarizationId === selectedId) : undefined) ??
    fallback;

  const summaryContent = summaryOf(current);
  const content = hasContent(summaryContent);
  const metadata = detail?.metadata ?? {};
  const transcriptStatus = detail?.transcription?.processingStatus ?? metadata.transcriptionStatus;
  let summaryState: ContentState;
  if (!current) {
    summaryState =
      transcriptSegmentCount > 0 ||
      metadata.isProcessingTranscription === true ||
      isProcessingState(transcriptStatus)
        ? 'processing'
        : 'empty';
  } else if (
    !content &&
    !['failed', 'error', 'completed'].includes(lower(current.processingStatus))
  ) {
    summaryState = 'processing';
  } else {
    summaryState = commonState(
      current.processingStatus ?? metadata.summarizationStatus,
      metadata.isProcessingSummarization === true,
      content,
    );
  }

  const actionItems = normalizeActionItems(current?.v2?.actionItems ?? current?.actionItems);
  const actionItemsState: ContentState =
    summaryState === 'processing'
      ? 'processing'
      : summaryState === 'error' && actionItems.length === 0
        ? 'error'
        : commonState(current?.v2ActionItemsStatus?.status, false, actionItems.length > 0);

  const mindMapStatus = [
    current?.v2MindMapStatus,
    current?.contextMindMapStatus,
    current?.clusterMindMapStatus,
    current?.speakerMindMapStatus,
  ].find((value) => value?.status)?.status;
  const hasMindMap = [
    current?.v2?.mindMap,
    current?.v2?.flowMindMap,
    current?.flowMindMap,
    current?.contextMindMap,
    current?.clusterMindMap,
    current?.speakerMindMap,
  ].some(Boolean);
  const mindMapState: ContentState =
    summaryState === 'processing' ? 'processing' : commonState(mindMapStatus, false, hasMindMap);

  return {
    versions,
    current,
    summaryContent,
    summaryBlocks: summaryToBlocks(summaryContent),
    actionItems,
    selectedId,
    setSelectedId,
    summaryState,
    actionItemsState,
    mindMapState,
  };
}
