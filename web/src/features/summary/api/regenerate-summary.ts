// POST /api/v1/summarize/{recordingId}: a new summary version made with the chosen theme,
// model and language, and the user's reason for wanting it rewritten.
import { useMutation } from '@tanstack/react-query';
import { analytics } from '../../../lib/analytics/analytics';
import { AnalyticsEvents } from '../../../lib/analytics/events';
import { networkRequester } from '../../../lib/api/network-requester';

export interface RegenerateSummaryRequest {
  recordingId: string;
  themeId: string;
  modelId: string;
  language: string;
  reason?: string;
}

/** The new version's id, when the service names it. */
export async function regenerateSummary(
  request: RegenerateSummaryRequest,
): Promise<string | undefined> {
  const { recordingId, themeId, modelId, language, reason } = request;
  analytics.track(AnalyticsEvents.RECORDING_SUMMARY_REGENERATED, {
    recording_id: recordingId,
    model_id: modelId,
    theme_id: themeId,
    language,
    platform: 'desktop',
  });
  const { data } = await networkRequester.post<{ summarization_id?: unknown } | null>(
    `/api/v1/summarize/${encodeURIComponent(recordingId)}`,
    {
      body: {
        theme_id: themeId,
        model_id: modelId,
        language,
        is_regeneration: true,
        ...(reason ? { regeneration_reason: reason } : {}),
      },
    },
  );
  const id = data?.summarization_id;
  return typeof id === 'string' && id !== '' ? id : undefined;
}

export function useRegenerateSummary() {
  return useMutation({ mutationFn: regenerateSummary });
}
