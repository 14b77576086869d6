// The active tab of the workspace: the summary (or the review of a chat's rewrite of it),
// the recording's tasks, the mind map, or the transcript.
import { SummaryMarkdown } from '../../features/summary/components/SummaryMarkdown';
import { SummaryTab } from '../../features/summary/components/SummaryTab';
import { RecordingActionsTab } from '../../features/tasks/components/RecordingActionsTab';
import { highlightsDayRange } from '../../features/workspace/model/highlights';
import type { WorkspaceTab } from '../../features/workspace/model/workspace-tabs';
import { processingFailureReason } from '../../lib/recordings/model/processing';
import type { SpeakerEntry } from '../../lib/recordings/model/types';
import { MindMapTabSeam, TranscriptTabSeam } from './seams';
import type { SummaryRewriteReview } from './useSummaryRewriteReview';
import type { WorkspaceSummary } from './useWorkspaceSummary';

// A highlights recording without a readable date lists the tasks of no day.
const dayOfNothing = { start: new Date(0), end: new Date(-1) };

export function WorkspaceTabPanel({
  recordingId,
  tab,
  workspace,
  review,
  locked,
  onSpeaker,
  onRegenerate,
  onMindMapFullscreen,
}: {
  recordingId: string;
  tab: WorkspaceTab;
  workspace: WorkspaceSummary;
  review: SummaryRewriteReview;
  locked: boolean;
  onSpeaker: ((speaker: SpeakerEntry) => void) | undefined;
  onRegenerate: () => void;
  onMindMapFullscreen: (fullscreen: boolean) => void;
}) {
  const { data, versions, processing, summarySync } = workspace;
  if (!data) return null;
  const reviewedText = review.view === 'after' ? review.text : workspace.summaryMarkdown;
  return (
    <div role="tabpanel" data-tab-panel={tab} className="pt-5">
      {tab === 'summary' && review.state === 'reviewing' && (
        <div
          data-rewrite-review={review.view}
          className={`answer-markdown ${locked ? 'summary-locked pointer-events-none select-none' : ''}`}
        >
          <SummaryMarkdown text={reviewedText} />
        </div>
      )}
      {tab === 'summary' && review.state !== 'reviewing' && (
        <SummaryTab
          content={workspace.summaryContent}
          blocks={versions.summaryBlocks}
          state={versions.summaryState}
          processing={processing}
          selectedId={workspace.currentVersionId}
          onSave={workspace.saveSummary}
          saving={summarySync.saving}
          saved={summarySync.saved}
          speakers={data.speakers}
          onSpeaker={onSpeaker}
          locked={locked}
          onRegenerate={onRegenerate}
          failure={{
            transcriptFailed: workspace.transcriptState === 'error',
            reason: processingFailureReason(data),
          }}
        />
      )}
      {tab === 'action' && (
        <RecordingActionsTab
          processing={processing}
          actionItemsState={versions.actionItemsState}
          summaryState={versions.summaryState}
          {...(workspace.highlights
            ? { dateRange: highlightsDayRange(data) ?? dayOfNothing }
            : { recordingId })}
        />
      )}
      {tab === 'mindmap' && (
        <MindMapTabSeam
          summarization={versions.current}
          title={data.recording.title ?? ''}
          state={versions.mindMapState}
          processing={processing}
          onFullscreenChange={onMindMapFullscreen}
        />
      )}
      {tab === 'transcription' && (
        <TranscriptTabSeam recordingId={recordingId} detail={data} processing={processing} />
      )}
    </div>
  );
}
