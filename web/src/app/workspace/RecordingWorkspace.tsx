// One recording's workspace: its header, the tabs with their states, the actions on the
// whole recording (in the title bar) and their dialogs.
import '../../components/answer.css';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import {
  ConfirmDialog,
  DELETE_RECORDING_TEXT,
} from '../../features/library/components/ConfirmDialog';
import { RecordingLabels } from '../../features/library/components/RecordingLabels';
import { useRecordingDetail } from '../../features/library/hooks/useRecordingDetail';
import { useSummaryConfig } from '../../lib/settings/api/summary-config';
import { useUserSettingsQuery } from '../../lib/settings/api/user-settings';
import { SummaryProcessingView } from '../../features/summary/components/SummaryStateViews';
import { useSummarySpeakers } from '../../features/summary/components/SummarySpeakers';
import { SummaryTab } from '../../features/summary/components/SummaryTab';
import { useSummaryVersions } from '../../features/summary/hooks/useSummaryVersions';
import { RecordingActionsTab } from '../../features/tasks/components/RecordingActionsTab';
import {
  useTitleBarControls,
  useTitleBarDimmed,
  useTitleBarSetters,
} from '../../features/titlebar/hooks/useTitleBarControls';
import { CalendarEventPicker } from '../../features/workspace/components/CalendarEventPicker';
import { RecordingHeader } from '../../features/workspace/components/RecordingHeader';
import { RenameRecordingDialog } from '../../features/workspace/components/RenameRecordingDialog';
import {
  AutoSummarizeOffCard,
  LoadError,
  NoRecordingSelected,
  SyncErrorBanner,
  WorkspaceSkeleton,
} from '../../features/workspace/components/WorkspaceStates';
import { WorkspaceTabRow } from '../../features/workspace/components/WorkspaceTabRow';
import { useSummarySync } from '../../features/workspace/hooks/useSummarySync';
import { normalizeCalendarEvent } from '../../features/workspace/model/calendar-event';
import {
  highlightsDayRange,
  isHighlightsRecording,
} from '../../features/workspace/model/highlights';
import { transcriptState as transcriptStateOf } from '../../features/workspace/model/tab-states';
import { templateChipName } from '../../features/workspace/model/template-chip';
import {
  allowedTabs,
  visibleTab,
  type WorkspaceTab,
} from '../../features/workspace/model/workspace-tabs';
import { analytics } from '../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../lib/analytics/events';
import { copyText } from '../../lib/clipboard';
import { openExternalUrl } from '../../lib/external-url';
import { buildSpeakerDisplayMap } from '../../lib/speakers/display-names';
import { summaryText } from '../../lib/recordings/model/summary';
import { normalizeTranscript } from '../../lib/recordings/model/transcript';
import { SUPPORT_LINKS } from '../../lib/support-links';
import { toastError, toastSuccess, toastWarning } from '../../lib/toast';
import { ShareDialog } from '../../features/share/components/ShareDialog';
import { SummaryMarkdown } from '../../features/summary/components/SummaryMarkdown';
import { useConversationDownload } from '../exports/useConversationDownload';
import { RecordingChatDock } from './RecordingChatDock';
import { MindMapTabSeam, TranscriptTabSeam } from './seams';
import { useSummaryRewriteReview } from './useSummaryRewriteReview';
import { usePageProcessing } from './usePageProcessing';
import { useSummaryDialogs } from './useSummaryDialogs';
import { useRecordingEdits } from './useRecordingEdits';
import { WorkspaceTitleBarButtons } from './WorkspaceTitleBarButtons';
import { recordingViewedProperties } from './viewed-properties';

type Dialog = 'rename' | 'delete' | 'calendar' | 'share' | null;

// A highlights recording without a readable date lists the tasks of no day.
const dayOfNothing = { start: new Date(0), end: new Date(-1) };

export function RecordingWorkspace({ recordingId }: { recordingId: string | undefined }) {
  const navigate = useNavigate();
  const detail = useRecordingDetail(recordingId);
  const data = detail.data;
  const autoTranscription = useUserSettingsQuery().data?.autoTranscription;
  const { themes } = useSummaryConfig();
  const edits = useRecordingEdits(recordingId, detail);

  const segments = useMemo(
    () => normalizeTranscript(data?.transcription?.transcription),
    [data?.transcription?.transcription],
  );
  const highlights = isHighlightsRecording(data);
  const versions = useSummaryVersions(recordingId, data);
  const transcriptState = data ? transcriptStateOf(data, segments.length) : 'empty';
  const { processing, justStarted, markJustStarted } = usePageProcessing({
    detail: data,
    autoTranscription,
    highlights,
    initialFetching: detail.isInitialFetching,
    summaryState: versions.summaryState,
    transcriptState,
    otherStates: [versions.actionItemsState, versions.mindMapState],
    refetch: () => void detail.refetch(),
  });

  const summarySync = useSummarySync({ writeLocal: detail.updateSummaryMarkdown });
  const currentVersionId = versions.current?.summarizationId ?? null;
  const unsyncedText = currentVersionId ? summarySync.unsynced.get(currentVersionId) : undefined;
  // An edit not yet on the service wins over a refetched detail that does not have it.
  const summaryContent =
    unsyncedText !== undefined ? { markdown: unsyncedText } : versions.summaryContent;
  const summaryMarkdown = summaryText(summaryContent);

  const [chosenTab, setChosenTab] = useState<WorkspaceTab>('summary');
  const rewriteReview = useSummaryRewriteReview();
  const summaryDialogs = useSummaryDialogs({
    recordingId: recordingId ?? '',
    versions,
    onVersionChosen: () => setChosenTab('summary'),
    onStarted: () => {
      markJustStarted();
      void detail.refetch();
    },
  });
  const summarySpeakers = useSummarySpeakers(recordingId, segments);
  const tab = visibleTab(chosenTab, highlights);
  const conversation = useConversationDownload({
    recordingId: recordingId ?? '',
    title: data?.recording.title ?? '',
    duration: data?.recording.duration,
    summary: summaryContent,
    summaryMarkdown,
    summaryBlocks: versions.summaryBlocks,
    actionItems: versions.actionItems,
    segments,
    speakerNames: buildSpeakerDisplayMap(data?.speakers),
    version: versions.current,
  });
  const [menuOpen, setMenuOpen] = useState(false);
  const [dialog, setDialog] = useState<Dialog>(null);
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

  const askDelete = () => {
    if (transcriptState === 'processing')
      return void toastWarning('Cannot delete while transcription is in progress');
    if (versions.summaryState === 'processing')
      return void toastWarning('Cannot delete while summarization is in progress');
    setDialog('delete');
  };

  const copySummary = async () => {
    try {
      await copyText(`${title}\n\n${summaryMarkdown}`);
      toastSuccess('Copied to clipboard');
    } catch (cause) {
      console.error('Failed to copy:', cause);
      toastError('Failed to copy');
    }
  };

  const controls = recordingId ? (
    <WorkspaceTitleBarButtons
      showCopy={tab === 'summary'}
      onCopy={() => void copySummary()}
      onShare={() => setDialog('share')}
      menuOpen={menuOpen}
      onMenuOpenChange={setMenuOpen}
      menuState={{
        hasLinkedEvent: Boolean(linkedEventId),
        canLinkEvent: Boolean(recordingDate) && !edits.linking,
        renaming: edits.renaming,
        downloadingConversation: conversation.busy,
        downloadingAudio: edits.downloadingAudio,
        showDownloadAudio: !highlights,
      }}
      menuActions={{
        onHistory: summaryDialogs.openHistory,
        onRename: () => setDialog('rename'),
        onLinkEvent: () => setDialog('calendar'),
        onViewTranscription: () => changeTab('transcription'),
        onRegenerate: () => summaryDialogs.openDetails('regenerate'),
        onDownloadConversation: conversation.open,
        onDownloadAudio: () => void edits.downloadAudio(),
        onFeedback: () => void openExternalUrl(SUPPORT_LINKS.feedback),
        onDelete: askDelete,
      }}
    />
  ) : null;
  useTitleBarControls(controls);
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

  const summaryHasContent = summaryMarkdown.trim() !== '' || versions.summaryBlocks.length > 0;
  const showAutoSummarizeOff =
    autoTranscription === false &&
    transcriptState === 'empty' &&
    !processing &&
    !highlights &&
    !summaryHasContent;
  const showProcessingView =
    processing && versions.summaryState !== 'ready' && transcriptState !== 'ready';
  const locked =
    (justStarted && summaryHasContent) ||
    rewriteReview.state === 'generating' ||
    (rewriteReview.state === 'reviewing' && rewriteReview.view === 'before');
  const reviewedText = rewriteReview.view === 'after' ? rewriteReview.text : summaryMarkdown;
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
              <div role="tabpanel" data-tab-panel={tab} className="pt-5">
                {tab === 'summary' && rewriteReview.state === 'reviewing' && (
                  <div
                    data-rewrite-review={rewriteReview.view}
                    className={`answer-markdown ${locked ? 'summary-locked pointer-events-none select-none opacity-60' : ''}`}
                  >
                    <SummaryMarkdown text={reviewedText} />
                  </div>
                )}
                {tab === 'summary' && rewriteReview.state !== 'reviewing' && (
                  <SummaryTab
                    content={summaryContent}
                    blocks={versions.summaryBlocks}
                    state={versions.summaryState}
                    processing={processing}
                    selectedId={currentVersionId}
                    onSave={(markdown) => summarySync.save(currentVersionId, markdown)}
                    saving={summarySync.saving}
                    saved={summarySync.saved}
                    speakers={data.speakers}
                    onSpeaker={summarySpeakers.onSpeaker}
                    locked={locked}
                    onRegenerate={() => summaryDialogs.openDetails('regenerate')}
                  />
                )}
                {tab === 'action' && (
                  <RecordingActionsTab
                    processing={processing}
                    actionItemsState={versions.actionItemsState}
                    summaryState={versions.summaryState}
                    {...(highlights
                      ? { dateRange: highlightsDayRange(data) ?? dayOfNothing }
                      : { recordingId })}
                  />
                )}
                {tab === 'mindmap' && (
                  <MindMapTabSeam
                    summarization={versions.current}
                    title={title}
                    state={versions.mindMapState}
                    processing={processing}
                    onFullscreenChange={setForceWhiteBg}
                  />
                )}
                {tab === 'transcription' && (
                  <TranscriptTabSeam
                    recordingId={recordingId}
                    detail={data}
                    processing={processing}
                  />
                )}
              </div>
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
        summaryMarkdown={summaryMarkdown}
        review={rewriteReview}
        onApplyRewrite={(markdown) => summarySync.save(currentVersionId, markdown)}
        onOpenHistory={summaryDialogs.openHistory}
      />
      <ShareDialog
        recordingId={recordingId}
        recordingTitle={title || 'Untitled Recording'}
        isOpen={dialog === 'share'}
        onClose={() => setDialog(null)}
        onShareRevoked={() => void detail.refetch()}
      />

      {summaryDialogs.dialogs}
      {conversation.dialog}
      {dialog === 'rename' && (
        <RenameRecordingDialog
          currentTitle={title}
          onSave={edits.rename}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog === 'delete' && (
        <ConfirmDialog
          title="Delete recording"
          text={DELETE_RECORDING_TEXT}
          onCancel={() => setDialog(null)}
          onConfirm={() => {
            setDialog(null);
            void edits.remove();
          }}
        />
      )}
      {summarySpeakers.dialogs}
      {dialog === 'calendar' && (
        <CalendarEventPicker
          recordingDate={recordingDate}
          currentEventId={linkedEventId}
          onClose={() => setDialog(null)}
          onAttach={(event) => {
            setDialog(null);
            void edits
              .updateCalendarLink(event.id, { selectedEvent: event })
              .catch(() => undefined);
          }}
        />
      )}
    </div>
  );
}
