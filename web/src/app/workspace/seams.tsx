// Places in the recording workspace for the parts that arrive with their own areas: the
// mind-map and transcript tabs, the recording chat and sharing. Each shows a plain stand-in
// (or says the action is not available yet) until its area replaces its line here.
import type { RecordingDetail } from '../../lib/recordings/model/types';
import { TranscriptTab } from '../../features/transcript/components/TranscriptTab';
import { toastInfo } from '../../lib/toast';

/** The mind-map tab. */
export { MindMapTab as MindMapTabSeam } from '../../features/mindmap/components/MindMapTab';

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
