// The user's speaker library with its changes: each is shown at once and undone when the
// service refuses it. Recordings cached before a change are asked for again, so their
// transcripts show the voices' new names.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { useUserSpeakers, userSpeakersKey } from '../../../lib/speakers/api/user-speakers';
import type { UserSpeaker } from '../../../lib/speakers/user-speaker';
import { toastError, toastSuccess } from '../../../lib/toast';
import { deleteUserSpeaker } from '../api/delete-user-speaker';
import { postUserSpeakerMerge } from '../api/merge-user-speakers';
import { postUserSpeakerName } from '../api/rename-user-speaker';

const DETAILS_PREFIX = ['recordingDetail'] as const;

export function useSpeakerLibrary(userId: string | undefined) {
  const queryClient = useQueryClient();
  const query = useUserSpeakers(userId);
  const key = userSpeakersKey(userId ?? '');

  useEffect(() => {
    if (query.error) console.error('Error fetching speakers:', query.error);
  }, [query.error]);

  const change = async (
    edit: (list: UserSpeaker[]) => UserSpeaker[],
    call: () => Promise<void>,
    success: string,
    failure: string,
  ): Promise<boolean> => {
    await queryClient.cancelQueries({ queryKey: key });
    const previous = queryClient.getQueryData<UserSpeaker[]>(key);
    if (previous) queryClient.setQueryData<UserSpeaker[]>(key, edit(previous));
    try {
      await call();
      toastSuccess(success);
      void queryClient.invalidateQueries({ queryKey: DETAILS_PREFIX });
      return true;
    } catch (cause) {
      console.error(`[SpeakerLibrary] ${failure}:`, cause);
      if (previous) queryClient.setQueryData(key, previous);
      toastError(failure);
      return false;
    }
  };

  return {
    speakers: query.data ?? [],
    loading: query.isLoading,
    failed: query.isError,
    rename: (speakerId: string, name: string) =>
      change(
        (list) =>
          list.map((speaker) => (speaker.speakerId === speakerId ? { ...speaker, name } : speaker)),
        () => postUserSpeakerName(speakerId, name),
        'Speaker renamed',
        'Failed to rename speaker',
      ),
    remove: (speakerId: string) =>
      change(
        (list) => list.filter((speaker) => speaker.speakerId !== speakerId),
        () => deleteUserSpeaker(speakerId),
        'Speaker deleted',
        'Failed to delete speaker',
      ),
    merge: async (targetId: string, sourceIds: string[]) => {
      const ok = await change(
        (list) => list.filter((speaker) => !sourceIds.includes(speaker.speakerId)),
        () => postUserSpeakerMerge(targetId, sourceIds),
        'Speakers merged',
        'Failed to merge speakers',
      );
      if (ok) void queryClient.invalidateQueries({ queryKey: key });
      return ok;
    },
  };
}
