// DELETE /api/v1/tags/{id}: the label leaves every recording too.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export async function deleteTag(id: string): Promise<true> {
  await networkRequester.delete(`/api/v1/tags/${encodeURIComponent(id)}`);
  return true;
}

export const deleteTagMutation = mutationOptions({
  mutationKey: ['tags', 'delete'],
  mutationFn: deleteTag,
});

export function useDeleteTag() {
  return useMutation(deleteTagMutation);
}
