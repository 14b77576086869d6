// DELETE a voice from the user's library.
import { networkRequester } from '../../../lib/api/network-requester';

export async function deleteUserSpeaker(speakerId: string): Promise<void> {
  await networkRequester.delete(`/api/v1/speakers/${encodeURIComponent(speakerId)}`);
}
