// Places in the recording workspace for the parts that arrive with their own areas: the
// mind-map and transcript tabs, the recording chat, sharing and the conversation download. Each shows a plain stand-in (or says the action
// is not available yet) until its area replaces its line here.
import type { ContentState } from '../../features/workspace/model/tab-states';
import type { Summarization, TranscriptSegment } from '../../lib/recordings/model/types';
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

/** Download Conversation: the archive of the summary, action items, mind map and transcript. */
export function downloadConversationSeam(recordingId: string): Promise<void> {
  void recordingId;
  toastInfo('Downloading conversations is not available yet');
  return Promise.resolve();
}
