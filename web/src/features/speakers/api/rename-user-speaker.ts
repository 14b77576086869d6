// POST a library voice's new name; every recording that names the voice follows.
import { networkRequester } from '../../../lib/api/network-requester';

export async function postUserSpeakerName(speakerId: string, name: string): Promise<void> {
  await networkRequester.post(`/api/v1/speakers/${encodeURIComponent(speakerId)}/name`, {
    body: { name },
  });
}
