// The speaker list of one recording as server state: one cache entry per recording, shared
// by every screen that shows its speakers. A recording opened before starts from the local
// copy, which only paints the list until the service is asked.
import { queryOptions } from '@tanstack/react-query';
import { fetchTranscriptSpeakers } from '../api/transcript-speakers';
import { readLocalSpeakers } from './local-copy';

export const recordingSpeakersKey = (recordingId: string) =>
  ['recordingSpeakers', recordingId] as const;

export function recordingSpeakersQuery(recordingId: string) {
  return queryOptions({
    queryKey: recordingSpeakersKey(recordingId),
    queryFn: () => fetchTranscriptSpeakers(recordingId),
    // The list is asked for when a picker first needs it, not when a screen mounts.
    enabled: false,
    staleTime: Infinity,
    retry: false,
    // Undoing a refused change finds its own entries by identity: keep the objects as written.
    structuralSharing: false,
    initialData: () => readLocalSpeakers(recordingId) ?? undefined,
    initialDataUpdatedAt: 0,
  });
}
