// Query keys of recordings that several screens read and write.
export const recordingListKey = ['recordings', 'infinite'] as const;
export const recordingDetailKey = (id: string) => ['recordingDetail', id] as const;
