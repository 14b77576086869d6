// Query keys of recordings that several screens read and write.
export const recordingListKey = ['recordings', 'infinite'] as const;
export const recordingDetailKey = (id: string) => ['recordingDetail', id] as const;
/** Every list of the user's recordings, and every organisation's list (an owner's library). */
export const recordingListsKey = ['recordings'] as const;
export const organizationRecordingsKey = ['org-recordings'] as const;
