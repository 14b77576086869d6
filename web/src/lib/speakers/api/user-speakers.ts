// GET the user's speakers across all recordings, each with the recordings it speaks in.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../api/network-requester';
import { toUserSpeaker, type UserSpeaker } from '../user-speaker';
import { pathPart } from './paths';

export async function fetchUserSpeakers(userId: string): Promise<UserSpeaker[]> {
  const { data } = await networkRequester.get(
    `/api/v1/speakers/user/${pathPart(userId)}/with-recordings`,
  );
  const list = Array.isArray(data) ? data : (data as { data?: unknown } | null)?.data;
  if (!Array.isArray(list)) return [];
  return list.map(toUserSpeaker).filter((speaker) => speaker !== null);
}

export const userSpeakersKey = (userId: string) => ['speakers', 'user', userId] as const;

/** Asked afresh whenever a screen that lists them opens. */
export const userSpeakersOptions = (userId: string) =>
  queryOptions({
    queryKey: userSpeakersKey(userId),
    queryFn: () => fetchUserSpeakers(userId),
    staleTime: 0,
    retry: false,
  });

export function useUserSpeakers(userId: string | undefined) {
  return useQuery({ ...userSpeakersOptions(userId ?? ''), enabled: Boolean(userId) });
}
