// DELETE one recording on the service (the organisation's path for its owners and admins).
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { recordingPath, type OrgContext } from './recording-path';

export async function deleteRecording(recordingId: string, org?: OrgContext | null): Promise<void> {
  await networkRequester.delete(recordingPath(recordingId, org));
}

export const deleteRecordingMutation = mutationOptions({
  mutationKey: ['recordings', 'delete'],
  mutationFn: ({ recordingId, org }: { recordingId: string; org?: OrgContext | null }) =>
    deleteRecording(recordingId, org),
});

export function useDeleteRecording() {
  return useMutation(deleteRecordingMutation);
}
