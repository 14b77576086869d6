// Places in the recording workspace for the parts that arrive with their own areas: the
// summary, actions, mind-map and transcript tabs, the recording chat, sharing, the summary
// dialogs and the conversation download. Each shows a plain stand-in (or says the action
// is not available yet) until its area replaces its line here.
import type { DayRange } from '../../features/workspace/model/highlights';
import type { ContentState } from '../../features/workspace/model/tab-states';
import type {
  ActionItem,
  Summarization,
  TranscriptSegment,
} from '../../lib/recordings/model/types';
import { summaryText } from '../../lib/recordings/model/summary';
import { SummaryEditor } from '../../features/summary/editor/SummaryEditor';
import { toastInfo } from '../../lib/toast';

const muted = 'py-10 text-center text-[14px] text-[#8A8A8A]';

function StateNote({
  state,
  processing,
  what,
}: {
  state: ContentState;
  processing: boolean;
  what: string;
}) {
  if (processing || state === 'processing')
    return <p className={muted}>Your {what} is being prepared…</p>;
  if (state === 'error') return <p className={muted}>Couldn't finish your {what}.</p>;
  return <p className={muted}>No {what} found.</p>;
}

export interface SummaryTabProps {
  content: unknown;
  state: ContentState;
  processing: boolean;
  selectedId: string | null;
  onSave: (versionId: string | null, markdown: string) => void;
  saving: boolean;
  saved: boolean;
  recordingId: string;
  locked: boolean;
  onRegenerate: () => void;
}

/** The summary tab: the summary editor for a version's text, the state otherwise. */
export function SummaryTabSeam({
  content,
  state,
  processing,
  selectedId,
  onSave,
  saving,
  saved,
  locked,
}: SummaryTabProps) {
  const text = summaryText(content);
  if (text.trim() === '') return <StateNote state={state} processing={processing} what="summary" />;
  if (!selectedId || locked)
    return (
      <p className="whitespace-pre-line pt-4 text-[15px] leading-relaxed text-[#222222]">{text}</p>
    );
  return (
    <div data-seam="summary-tab" className="pt-4">
      <SummaryEditor
        key={selectedId}
        content={text}
        onSave={(markdown) => onSave(selectedId, markdown)}
        saving={saving}
        saved={saved}
      />
    </div>
  );
}

/** The processing view shown while neither summary nor transcript is ready. */
export function ProcessingViewSeam() {
  return (
    <div data-seam="processing-view" className="flex flex-col items-center py-16" role="status">
      <span className="h-6 w-6 animate-spin rounded-full border-2 border-[#E5E5E5] border-t-[#111111]" />
      <p className="mt-4 text-[16px] font-medium text-[#111111]">
        Summarizing Your Recording Into Notes
      </p>
    </div>
  );
}

/** The actions tab: this recording's tasks, or a highlights recording's day of tasks. */
export function ActionsTabSeam({
  actionItems,
  state,
  processing,
}: {
  recordingId: string;
  dayRange: DayRange | undefined;
  actionItems: ActionItem[];
  state: ContentState;
  processing: boolean;
}) {
  if (actionItems.length === 0)
    return <StateNote state={state} processing={processing} what="action items" />;
  return (
    <ul
      data-seam="actions-tab"
      className="list-disc space-y-1 pl-6 pt-4 text-[14px] text-[#222222]"
    >
      {actionItems.map((item) => (
        <li key={item.id}>{item.title}</li>
      ))}
    </ul>
  );
}

/** The mind-map tab. */
export function MindMapTabSeam({
  state,
  processing,
}: {
  summarization: Summarization | undefined;
  title: string;
  state: ContentState;
  processing: boolean;
  onFullscreenChange: (fullscreen: boolean) => void;
}) {
  return (
    <div data-seam="mindmap-tab">
      <StateNote
        state={state === 'ready' ? 'empty' : state}
        processing={processing}
        what="mind map"
      />
    </div>
  );
}

/** The transcript tab. */
export function TranscriptTabSeam({
  segments,
  speakerNames,
  state,
  processing,
}: {
  recordingId: string;
  segments: TranscriptSegment[];
  speakerNames: Map<string, string>;
  state: ContentState;
  processing: boolean;
}) {
  if (segments.length === 0)
    return <StateNote state={state} processing={processing} what="transcript" />;
  return (
    <ol data-seam="transcript-tab" className="space-y-3 pt-4 text-[14px]">
      {segments.map((segment, index) => {
        const label = segment.speaker ?? segment.speakerLabel ?? '';
        return (
          <li key={segment.id ?? index}>
            <span className="font-medium text-[#111111]">{speakerNames.get(label) ?? label}</span>
            <p className="text-[#333333]">{segment.text}</p>
          </li>
        );
      })}
    </ol>
  );
}

/** The recording chat docked under the summary, with the summary rewrite review. */
export function RecordingChatDockSeam(props: { recordingId: string; processing: boolean }) {
  void props;
  return null;
}

/** The share dialog. */
export function openShareDialogSeam(recording: { recordingId: string; recordingTitle: string }) {
  void recording;
  toastInfo('Sharing is not available yet');
}

/** The summary versions dialog. */
export function openVersionsDialogSeam() {
  toastInfo('Summary history is not available yet');
}

/** The summary-details dialog: "regenerate" a summary, or "transcribe" a recording first. */
export function openSummaryDetailsSeam(mode: 'regenerate' | 'transcribe') {
  toastInfo(
    mode === 'regenerate'
      ? 'Regenerating summaries is not available yet'
      : 'Generating summaries is not available yet',
  );
}

/** Download Conversation: the archive of the summary, action items, mind map and transcript. */
export function downloadConversationSeam(recordingId: string): Promise<void> {
  void recordingId;
  toastInfo('Downloading conversations is not available yet');
  return Promise.resolve();
}
