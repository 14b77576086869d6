// Places in the recording workspace for the parts that arrive with their own areas: the
// mind-map and transcript tabs, until their areas replace their lines here.
import type { RecordingDetail } from '../../lib/recordings/model/types';
import { TranscriptTab } from '../../features/transcript/components/TranscriptTab';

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
