// POST /api/v1/transcriptions/{recordingId}/transcribe-with-settings: the first transcript
// and summary of a recording, made with the chosen theme, model and language.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';

export interface TranscribeRequest {
  recordingId: string;
  themeId: string;
  modelId: string;
  language: string;
}

export async function transcribeWithSettings(request: TranscribeRequest): Promise<void> {
  const { recordingId, themeId, modelId, language } = request;
  await networkRequester.post(
    `/api/v1/transcriptions/${encodeURIComponent(recordingId)}/transcribe-with-settings`,
    { body: { themeId, modelId, language } },
  );
}

export function useTranscribeWithSettings() {
  return useMutation({ mutationFn: transcribeWithSettings });
}
