// POST /api/v1/tags: a new label.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { Tag } from '../../../lib/recordings/model/types';

export async function createTag(input: { name: string; color?: string }): Promise<Tag> {
  const body = input.color ? { name: input.name, color: input.color } : { name: input.name };
  const { data } = await networkRequester.post<{ tag?: Tag }>('/api/v1/tags', { body });
  if (!data?.tag) throw new Error('The service did not return the new label');
  return data.tag;
}

export const createTagMutation = mutationOptions({
  mutationKey: ['tags', 'create'],
  mutationFn: createTag,
});

export function useCreateTag() {
  return useMutation(createTagMutation);
}
