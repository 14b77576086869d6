// POST a new speaker to a recording.
import { networkRequester } from '../../api/network-requester';
import { replyBody, transcriptEditV2 } from './paths';

export interface CreatedSpeaker {
  speakerId?: string;
  label?: string;
  name?: string | null;
}

export async function postSpeaker(
  recordingId: string,
  speaker: { speakerId: string; speakerLabel: string; speakerName: string },
): Promise<CreatedSpeaker> {
  const { data } = await networkRequester.post(transcriptEditV2(recordingId, 'speaker'), {
    query: { editTranslation: true },
    body: speaker,
  });
  const created = replyBody(data)['speaker'];
  return typeof created === 'object' && created !== null ? created : {};
}
