// GET the names the service heard speakers call each other, offered when renaming.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { networkRequester } from '../../api/network-requester';
import { pathPart, replyBody } from './paths';

export interface ExtractedName {
  speakerLabel: string;
  name: string;
}

export async function fetchExtractedNames(recordingId: string): Promise<ExtractedName[]> {
  const { data } = await networkRequester.get(
    `/api/v1/transcriptions/${pathPart(recordingId)}/extracted-names`,
  );
  const extracted = replyBody(data)['extractedNames'];
  const speakers = (extracted as { speakers?: unknown } | null | undefined)?.speakers;
  if (!Array.isArray(speakers)) return [];
  return speakers.filter(
    (entry): entry is ExtractedName =>
      typeof entry === 'object' &&
      entry !== null &&
      typeof (entry as ExtractedName).speakerLabel === 'string' &&
      typeof (entry as ExtractedName).name === 'string',
  );
}

export const extractedNamesOptions = (recordingId: string) =>
  queryOptions({
    queryKey: ['transcript', 'extracted-names', recordingId] as const,
    queryFn: () => fetchExtractedNames(recordingId),
    staleTime: 0,
    retry: false,
  });

export function useExtractedNames(recordingId: string | undefined) {
  return useQuery({ ...extractedNamesOptions(recordingId ?? ''), enabled: Boolean(recordingId) });
}
