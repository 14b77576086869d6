// PUT: every segment of one speaker goes to another, possibly one known from other recordings.
import { networkRequester } from '../../api/network-requester';
import { transcriptEditV2 } from './paths';

export async function putSpeakerReplacement(
  recordingId: string,
  replacement: { oldSpeakerId: string; newSpeakerId: string; newSpeakerName?: string },
): Promise<void> {
  await networkRequester.put(transcriptEditV2(recordingId, 'speaker/replace'), {
    query: { editTranslation: true },
    body: replacement,
  });
}
