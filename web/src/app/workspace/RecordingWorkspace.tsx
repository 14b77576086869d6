// One recording's workspace: its header, the tabs with their states, the actions on the
// whole recording (in the title bar) and their dialogs. The pieces live beside it, each
// with one job; this file puts them together.
import '../../components/answer.css';
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { RecordingLabels } from '../../features/library/components/RecordingLabels';
import {
  SummaryProcessingView,
  SummaryStalledView,
} from '../../features/summary/components/SummaryStateViews';
import { useSummarySpeakers } from '../../features/summary/components/SummarySpeakers';
import {
  useTitleBarDimmed,
  useTitleBarSetters,
} from '../../features/titlebar/hooks/useTitleBarControls';
import { RecordingHeader } from '../../features/workspace/components/RecordingHeader';
import {
  AutoSummarizeOffCard,
  LoadError,
  NoRecordingSelected,
  SyncErrorBanner,
  WorkspaceSkeleton,
} from '../../features/workspace/components/WorkspaceStates';
import { WorkspaceTabRow } from '../../features/workspace/components/WorkspaceTabRow';
import { normalizeCalendarEvent } from '../../features/workspace/model/calendar-event';
import { isSummaryLocked } from '../../features/workspace/model/summary-lock';
import { templateChipName } from '../../features/workspace/model/template-chip';
import {
  allowedTabs,
  visibleTab,
  type WorkspaceTab,
} from '../../features/workspace/model/workspace-tabs';
import { analytics } from '../../lib/analytics/analytics';
import { useProcessingStalled } from '../../lib/recordings/useProcessingStalled';
import { AnalyticsEvents } from '../../lib/analytics/events';
import { useSummaryConfig } from '../../lib/settings/api/summary-config';
import { buildSpeakerDisplayMap } from '../../lib/speakers/display-names';
import { useConversationDownload } from '../exports/useConversationDownload';
import { RecordingChatDock } from './RecordingChatDock';
import { useRecordingEdits } from './useRecordingEdits';
import { useSummaryDialogs } from './useSummaryDialogs';
import { useSummaryRewriteReview } from './useSummaryRewriteReview';
import { useWorkspaceSummary } from './useWorkspaceSummary';
import { useWorkspaceTitleBar, type WorkspaceDialog } from './useWorkspaceTitleBar';
import { recordingViewedProperties } from './viewed-properties';
import { WorkspaceDialogs } from './WorkspaceDialogs';
import { WorkspaceTabPanel } from './WorkspaceTabPanel';

export function RecordingWorkspace({ recordingId }: { recordingId: string | undefined }) {
  const navigate = useNavigate();
  const workspace = useWorkspaceSummary(recordingId);
  const { detail, data, versions, segments, highlights, processing } = workspace;
  const { themes } = useSummaryConfig();
  const edits = useRecordingEdits(recordingId, detail);
  const stalled = useProcessingStalled(data, processing);

  const [chosenTab, setChosenTab] = useState<WorkspaceTab>('summary');
  const rewriteReview = useSummaryRewriteReview();
  const summaryDialogs = useSummaryDialogs({
    recordingId: recordingId ?? '',
    versions,
    onVersionChosen: () => setChosenTab('summary'),
    onStarted: () => {
      workspace.markJustStarted();
      void detail.refetch();
    },
  });
  const summarySpeakers = useSummarySpeakers(recordingId, segments);
  const tab = visibleTab(chosenTab, highlights);
  const conversation = useConversationDownload({
    recordingId: recordingId ?? '',
    title: data?.recording.title ?? '',
    duration: data?.recording.duration,
    summary: workspace.summaryContent,
    summaryMarkdown: workspace.summaryMarkdown,
    summaryBlocks: versions.summaryBlocks,
    actionItems: workspace.actionItems,
    segments,
    speakerNames: buildSpeakerDisplayMap(data?.speakers),
    version: versions.current,
  });
  const [dialog, setDialog] = useState<WorkspaceDialog>(null);
  useTitleBarDimmed(dialog !== null || summaryDialogs.open);

  // A missing recording leaves the page at once.
  const status = detail.error?.status;
  useEffect(() => {
    if (status === 404) void navigate('/app', { replace: true });
  }, [status, navigate]);

  const viewed = useRef(false);
  useEffect(() => {
    if (!data || viewed.current) return;
    viewed.current = true;
    analytics.track(AnalyticsEvents.RECORDING_VIEWED, recordingViewedProperties(data, segments));
  }, [data, segments]);

  const changeTab = (next: WorkspaceTab) => {
    if (next === tab) return;
    analytics.track(AnalyticsEvents.RECORDING_TAB_CHANGED, {
      recording_id: recordingId,
      tab_name: next,
      previous_tab: tab,
    });
    setChosenTab(next);
  };

  const title = data?.recording.title ?? '';
  const recordingDate = data?.recording.recordingAt ?? data?.recording.createdAt;
  const linkedEventId =
    data?.recording.calendarEventId ??
    ((data?.calendarEvent as { id?: string } | null | undefined)?.id || null);
  const linkedEvent = data?.calendarEvent ? normalizeCalendarEvent(data.calendarEvent) : null;

  useWorkspaceTitleBar({
    recordingId,
    workspace,
    edits,
    conversation,
    summaryDialogs,
    tab,
    onChangeTab: changeTab,
    onOpenDialog: setDialog,
    hasLinkedEvent: Boolean(linkedEventId),
    hasDate: Boolean(recordingDate),
  });
  // The full-screen mind map runs under the title bar, whose sidebar section turns white with it.
  const { setForceWhiteBg } = useTitleBarSetters();

  if (!recordingId) return <NoRecordingSelected />;
  if (!data && detail.loading) return <WorkspaceSkeleton />;
  if (!data && detail.error)
    return (
      <LoadError
        status={detail.error.status}
        message={detail.error.message}
        onRetry={() => void detail.refetch()}
      />
    );
  if (!data) return <WorkspaceSkeleton />;

  const showAutoSummarizeOff =
    workspace.autoTranscription === false &&
    workspace.transcriptState === 'empty' &&
    !processing &&
    !highlights &&
    !workspace.summaryHasContent;
  const showProcessingView =
    processing && versions.summaryState !== 'ready' && workspace.transcriptState !== 'ready';
  const locked = isSummaryLocked({
    justStarted: workspace.justStarted,
    hasContent: workspace.summaryHasContent,
    summaryState: versions.summaryState,
    rewriteState: rewriteReview.state,
    rewriteView: rewriteReview.view,
  });
  const templateName = templateChipName(
    versions.current?.settings,
    (themeId) => themes.find((theme) => theme.themeId === themeId)?.title,
  );

  return (
    <div
      className="h-full overflow-y-auto"
      data-recording-id={recordingId}
      data-processing={processing}
    >
      <div className="mx-auto max-w-[860px] px-10 pb-40">
        <RecordingHeader
          detail={data}
          labels={
            <RecordingLabels
              recordingId={recordingId}
              tags={data.tags ?? []}
              updateTags={detail.updateTags}
            />
          }
          calendar={{
            linkedEventId,
            linkedEvent,
            updating: edits.linking,
            onPick: () => setDialog('calendar'),
            onRemove: () => void edits.updateCalendarLink(null).catch(() => undefined),
          }}
          onEdit={(values) => edits.editText(values, { silent: true })}
        />
        <div className="mt-6">
          {detail.syncError && (
            <SyncErrorBanner
              message={detail.syncError.message}
              onRetry={() => void detail.refetch()}
            />
          )}
          {showAutoSummarizeOff ? (
            <AutoSummarizeOffCard onGenerate={() => summaryDialogs.openDetails('transcribe')} />
          ) : showProcessingView && stalled ? (
            <SummaryStalledView onCheckAgain={() => void detail.refetch()} />
          ) : showProcessingView ? (
            <SummaryProcessingView />
          ) : (
            <>
              <WorkspaceTabRow
                tabs={allowedTabs(highlights)}
                active={tab}
                onChange={changeTab}
                templateName={templateName}
                templateDisabled={locked || rewriteReview.state !== 'idle'}
                onTemplate={() => summaryDialogs.openDetails('regenerate')}
              />
              <WorkspaceTabPanel
                recordingId={recordingId}
                tab={tab}
                workspace={workspace}
                review={rewriteReview}
                locked={locked}
                onSpeaker={summarySpeakers.onSpeaker}
                onRegenerate={() => summaryDialogs.openDetails('regenerate')}
                onMindMapFullscreen={setForceWhiteBg}
              />
            </>
          )}
        </div>
      </div>
      <RecordingChatDock
        recordingId={recordingId}
        title={title || 'Untitled Recording'}
        processing={processing}
        transcriptionUnavailable={showAutoSummarizeOff}
        hidden={tab !== 'summary'}
        summaryMarkdown={workspace.summaryMarkdown}
        review={rewriteReview}
        onApplyRewrite={workspace.saveSummary}
        onOpenHistory={summaryDialogs.openHistory}
      />
      <WorkspaceDialogs
        recordingId={recordingId}
        title={title}
        dialog={dialog}
        onClose={() => setDialog(null)}
        edits={edits}
        onShareRevoked={() => void detail.refetch()}
        recordingDate={recordingDate}
        linkedEventId={linkedEventId}
      />
      {summaryDialogs.dialogs}
      {conversation.dialog}
      {summarySpeakers.dialogs}
    </div>
  );
}
