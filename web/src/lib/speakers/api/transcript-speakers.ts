// GET the speakers of one recording.
import { networkRequester } from '../../api/network-requester';
import { toTranscriptSpeaker, type TranscriptSpeaker } from '../transcript-speaker';
import { replyBody, transcriptEditV2 } from './paths';

export async function fetchTranscriptSpeakers(recordingId: string): Promise<TranscriptSpeaker[]> {
  const { data } = await networkRequester.get(transcriptEditV2(recordingId, 'speakers'));
  const list = replyBody(data)['speakers'];
  if (!Array.isArray(list)) return [];
  return list.map(toTranscriptSpeaker).filter((speaker) => speaker !== null);
}
