// Places in the recording workspace for the parts that arrive with their own areas: the
// mind-map and transcript tabs and the conversation download. Each shows a plain stand-in
// (or says the action is not available yet) until its area replaces its line here.
import type { ContentState } from '../../features/workspace/model/tab-states';
import type { RecordingDetail, Summarization } from '../../lib/recordings/model/types';
import { TranscriptTab } from '../../features/transcript/components/TranscriptTab';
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

/** The transcript tab: segments with speakers, editing, splitting and speaker changes. */
export function TranscriptTabSeam({
  recordingId,
  detail,
  processing,
}: {
  recordingId: string;
  detail: RecordingDetail | undefined;
  processing: boolean;
}) {
  return (
    <div data-seam="transcript-tab">
      <TranscriptTab recordingId={recordingId} detail={detail} processing={processing} />
    </div>
  );
}

/** Download Conversation: the archive of the summary, action items, mind map and transcript. */
export function downloadConversationSeam(recordingId: string): Promise<void> {
  void recordingId;
  toastInfo('Downloading conversations is not available yet');
  return Promise.resolve();
}
