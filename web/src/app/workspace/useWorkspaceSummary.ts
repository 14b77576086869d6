// What the workspace shows of one recording: the detail, its transcript segments, the
// summary versions with their states, the page-wide processing flag, and the summary text
// as the user last wrote it (an edit not yet on the service wins over the fetched one).
import { useMemo } from 'react';
import { useRecordingDetail } from '../../features/library/hooks/useRecordingDetail';
import { useSummaryVersions } from '../../features/summary/hooks/useSummaryVersions';
import { useSummarySync } from '../../features/workspace/hooks/useSummarySync';
import { shownActionItems, shownSummary } from '../../features/workspace/model/shown-summary';
import { isHighlightsRecording } from '../../features/workspace/model/highlights';
import { transcriptState as transcriptStateOf } from '../../features/workspace/model/tab-states';
import { useAuth } from '../../lib/auth/useAuth';
import { useUserSettingsQuery } from '../../lib/settings/api/user-settings';
import { normalizeTranscript } from '../../lib/recordings/model/transcript';
import { usePageProcessing } from './usePageProcessing';

export function useWorkspaceSummary(recordingId: string | undefined) {
  const detail = useRecordingDetail(recordingId);
  const data = detail.data;
  const autoTranscription = useUserSettingsQuery().data?.autoTranscription;

  const segments = useMemo(
    () => normalizeTranscript(data?.transcription?.transcription),
    [data?.transcription?.transcription],
  );
  const highlights = isHighlightsRecording(data);
  const versions = useSummaryVersions(recordingId, data);
  const transcriptState = data ? transcriptStateOf(data, segments.length) : 'empty';
  const pageProcessing = usePageProcessing({
    detail: data,
    autoTranscription,
    highlights,
    initialFetching: detail.isInitialFetching,
    summaryState: versions.summaryState,
    transcriptState,
    otherStates: [versions.actionItemsState, versions.mindMapState],
    refetch: () => void detail.refetch(),
  });

  const userId = useAuth().user?.uid;
  const summarySync = useSummarySync({
    writeLocal: detail.updateSummaryMarkdown,
    readLocal: detail.summaryMarkdown,
    recordingId,
    userId,
  });
  const currentVersionId = versions.current?.summarizationId ?? null;
  const unsyncedText = currentVersionId ? summarySync.unsynced.get(currentVersionId) : undefined;
  const speakers = data?.speakers;
  const { content: summaryContent, markdown: summaryMarkdown } = useMemo(
    () => shownSummary(versions.summaryContent, unsyncedText, speakers),
    [versions.summaryContent, unsyncedText, speakers],
  );
  const actionItems = useMemo(
    () => shownActionItems(versions.actionItems, speakers),
    [versions.actionItems, speakers],
  );
  const summaryHasContent = summaryMarkdown.trim() !== '' || versions.summaryBlocks.length > 0;
  const saveSummary = (markdown: string) => summarySync.save(currentVersionId, markdown);

  return {
    detail,
    data,
    autoTranscription,
    segments,
    highlights,
    versions,
    transcriptState,
    ...pageProcessing,
    summarySync,
    currentVersionId,
    summaryContent,
    summaryMarkdown,
    actionItems,
    summaryHasContent,
    saveSummary,
  };
}

export type WorkspaceSummary = ReturnType<typeof useWorkspaceSummary>;
