// PATCH /api/v1/tags/{id}: rename a label or change its colour.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Tag } from '../../../lib/recordings/model/types';

export async function updateTag(input: { id: string; name: string; color?: string }): Promise<Tag> {
  const body = input.color ? { name: input.name, color: input.color } : { name: input.name };
  const { data } = await networkRequester.patch<{
    tagId?: string;
    tagName?: string;
    color?: string | null;
  }>(`/api/v1/tags/${encodeURIComponent(input.id)}`, { body });
  return {
    id: data?.tagId ?? input.id,
    name: data?.tagName ?? input.name,
    ...(data?.color ? { color: data.color } : {}),
  };
}

export const updateTagMutation = mutationOptions({
  mutationKey: ['tags', 'update'],
  mutationFn: updateTag,
});

export function useUpdateTag() {
  return useMutation(updateTagMutation);
}
