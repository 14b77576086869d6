// POST: segments startIndex..endIndex replaced by new ones (a split).
import { networkRequester } from '../../../lib/api/network-requester';
import { transcriptEditV1 } from '../../../lib/speakers/api/paths';

export async function postSegmentReplacement(
  recordingId: string,
  replacement: {
    startIndex: number;
    endIndex: number;
    newSegments: { text: string; speaker: string }[];
  },
): Promise<void> {
  await networkRequester.post(transcriptEditV1(recordingId, 'segments/replace'), {
    body: replacement,
  });
}
