// POST /api/v1/tags/recordings/{recordingId}: links labels to a recording.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Tag } from '../../../lib/recordings/model/types';

export async function addTagsToRecording(recordingId: string, tagIds: string[]): Promise<Tag[]> {
  const { data } = await networkRequester.post<{ addedTags?: Tag[] }>(
    `/api/v1/tags/recordings/${encodeURIComponent(recordingId)}`,
    { body: { tagIds } },
  );
  return Array.isArray(data?.addedTags) ? data.addedTags : [];
}

export async function addTagToRecording(tagId: string, recordingId: string): Promise<true> {
  await addTagsToRecording(recordingId, [tagId]);
  return true;
}

export const addTagsToRecordingMutation = mutationOptions({
  mutationKey: ['tags', 'add-to-recording'],
  mutationFn: ({ recordingId, tagIds }: { recordingId: string; tagIds: string[] }) =>
    addTagsToRecording(recordingId, tagIds),
});

export function useAddTagsToRecording() {
  return useMutation(addTagsToRecordingMutation);
}
