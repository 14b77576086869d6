// DELETE one recording on the service (the organisation's path for its owners and admins).
import { networkRequester } from '../../../lib/api/network-requester';
import { recordingPath, type OrgContext } from './recording-path';

export async function deleteRecording(recordingId: string, org?: OrgContext | null): Promise<void> {
  await networkRequester.delete(recordingPath(recordingId, org));
}
