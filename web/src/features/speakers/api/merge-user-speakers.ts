// POST a merge of library voices into one.
import { networkRequester } from '../../../lib/api/network-requester';

export async function postUserSpeakerMerge(
  targetSpeakerId: string,
  sourceSpeakerIds: string[],
): Promise<void> {
  await networkRequester.post('/api/v1/speakers/merge', {
    body: { targetSpeakerId, sourceSpeakerIds },
  });
}
