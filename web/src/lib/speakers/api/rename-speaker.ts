// PUT a speaker's new name, for this recording or (scope "global") for every recording.
import { networkRequester } from '../../api/network-requester';
import { pathPart, replyBody, transcriptEditV2 } from './paths';

export type RenameScope = 'recording' | 'global';

export interface RenamedSpeaker {
  speakerId?: string;
  label?: string;
  name?: string | null;
  type?: string;
}

export async function putSpeakerName(
  recordingId: string,
  speakerId: string,
  newName: string,
  scope?: RenameScope,
): Promise<RenamedSpeaker> {
  const { data } = await networkRequester.put(
    transcriptEditV2(recordingId, `speaker/${pathPart(speakerId)}/rename`),
    { body: scope ? { newName, scope } : { newName } },
  );
  const renamed = replyBody(data)['speaker'];
  return typeof renamed === 'object' && renamed !== null ? renamed : {};
}
