// Places in the recording workspace for the parts that arrive with their own areas: the
// mind-map and transcript tabs and the conversation download. Each shows a plain stand-in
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

/** Download Conversation: the archive of the summary, action items, mind map and transcript. */
export function downloadConversationSeam(recordingId: string): Promise<void> {
  void recordingId;
  toastInfo('Downloading conversations is not available yet');
  return Promise.resolve();
}
