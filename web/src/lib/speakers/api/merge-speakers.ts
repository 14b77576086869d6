// POST a merge of a recording's speakers into one, by their labels.
import { networkRequester } from '../../api/network-requester';
import { transcriptEditV2 } from './paths';

export async function postSpeakerMerge(
  recordingId: string,
  sourceSpeakerLabels: string[],
  targetSpeakerLabel: string,
): Promise<void> {
  await networkRequester.post(transcriptEditV2(recordingId, 'speakers/merge-by-label'), {
    query: { editTranslation: true },
    body: { sourceSpeakerLabels, targetSpeakerLabel },
  });
}
