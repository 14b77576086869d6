// PUT a recording's new title (the organisation's path for its owners and admins).
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { recordingPath, type OrgContext } from './recording-path';

export async function renameRecording(
  recordingId: string,
  title: string,
  org?: OrgContext | null,
): Promise<void> {
  await networkRequester.put(recordingPath(recordingId, org), { body: { title } });
}

export const renameRecordingMutation = mutationOptions({
  mutationKey: ['recordings', 'rename'],
  mutationFn: ({
    recordingId,
    title,
    org,
  }: {
    recordingId: string;
    title: string;
    org?: OrgContext | null;
  }) => renameRecording(recordingId, title, org),
});

export function useRenameRecording() {
  return useMutation(renameRecordingMutation);
}
