// DELETE /api/v1/tags/recordings/{recordingId}/{tagId}: unlinks one label.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export async function removeTagFromRecording(recordingId: string, tagId: string): Promise<true> {
  await networkRequester.delete(
    `/api/v1/tags/recordings/${encodeURIComponent(recordingId)}/${encodeURIComponent(tagId)}`,
  );
  return true;
}

export const removeTagFromRecordingMutation = mutationOptions({
  mutationKey: ['tags', 'remove-from-recording'],
  mutationFn: ({ recordingId, tagId }: { recordingId: string; tagId: string }) =>
    removeTagFromRecording(recordingId, tagId),
});

export function useRemoveTagFromRecording() {
  return useMutation(removeTagFromRecordingMutation);
}
