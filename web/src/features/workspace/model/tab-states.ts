// How far the service has come with a recording, per tab and for the page as a whole.
import { isProcessingState } from '../../../lib/recordings/model/processing';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { parseServiceDate } from '../../../lib/recordings/model/dates';

export type ContentState = 'ready' | 'processing' | 'error' | 'empty';

/** How long a new recording counts as waiting for its automatic transcription. */
export const WAITING_WINDOW_MS = 180_000;

const lower = (value: unknown) => (typeof value === 'string' ? value.toLowerCase() : '');
const isSettled = (value: unknown) => ['completed', 'failed', 'error'].includes(lower(value));

export function transcriptionStatus(detail: RecordingDetail): string | undefined {
  return detail.transcription?.processingStatus ?? detail.metadata?.transcriptionStatus;
}

export function transcriptState(detail: RecordingDetail, segmentCount: number): ContentState {
  if (segmentCount > 0) return 'ready';
  const status = lower(transcriptionStatus(detail));
  if (detail.metadata?.isProcessingTranscription === true || isProcessingState(status))
    return 'processing';
  if (status === 'failed' || status === 'error') return 'error';
  return 'empty';
}

export interface WaitingInput {
  detail: RecordingDetail | undefined;
  autoTranscription: boolean | undefined;
  highlights: boolean;
  summaryState: ContentState;
  transcriptState: ContentState;
  now: number;
}

/**
 * A recording fresh from upload for which the service has reported nothing yet: treat it
 * as being processed for a while rather than showing empty tabs.
 */
export function isWaitingForTranscription({
  detail,
  autoTranscription,
  highlights,
  summaryState,
  transcriptState: transcript,
  now,
}: WaitingInput): boolean {
  if (!detail || autoTranscription === false || highlights) return false;
  if (summaryState !== 'empty' || transcript !== 'empty') return false;
  const versions = Object.values(detail.summarizations ?? {});
  if (
    isSettled(transcriptionStatus(detail)) ||
    isSettled(detail.metadata?.summarizationStatus) ||
    versions.some((version) => isSettled(version?.processingStatus))
  )
    return false;
  const created = parseServiceDate(detail.recording.createdAt ?? detail.recording.recordingAt);
  return created !== undefined && now - created.getTime() < WAITING_WINDOW_MS;
}

export interface ProcessingInput {
  justStarted: boolean;
  initialFetching: boolean;
  waiting: boolean;
  states: ContentState[];
}

export function isPageProcessing({
  justStarted,
  initialFetching,
  waiting,
  states,
}: ProcessingInput): boolean {
  return justStarted || initialFetching || waiting || states.includes('processing');
}
