// PUT a recording's new title (the organisation's path for its owners and admins).
import { networkRequester } from '../../../lib/api/network-requester';
import { recordingPath, type OrgContext } from './recording-path';

export async function renameRecording(
  recordingId: string,
  title: string,
  org?: OrgContext | null,
): Promise<void> {
  await networkRequester.put(recordingPath(recordingId, org), { body: { title } });
}
