// Whether the service is still working on a recording, from its detail. Statuses are read
// in any letter case; a recording whose summary is written and settled is done even when
// some other status still says otherwise.
import type { RecordingDetail, Summarization } from './types';

export function isProcessingState(status: unknown): boolean {
  if (typeof status !== 'string') return false;
  const lower = status.toLowerCase();
  return lower === 'processing' || lower === 'pending';
}

function hasText(value: unknown): boolean {
  if (typeof value === 'string') return value.length > 0;
  if (typeof value !== 'object' || value === null) return false;
  const { markdown, content } = value as { markdown?: unknown; content?: unknown };
  return (
    (typeof markdown === 'string' && markdown.length > 0) ||
    (typeof content === 'string' && content.length > 0)
  );
}

function hasContent(version: Summarization): boolean {
  const current = version.v2?.summary;
  return current !== undefined && current !== null ? hasText(current) : hasText(version.summary);
}

/** What the service says went wrong when it could not process the recording, if it says. */
export function processingFailureReason(
  detail: Pick<RecordingDetail, 'metadata'>,
): string | undefined {
  const reason = detail.metadata?.failureReason?.trim();
  return reason ? reason : undefined;
}

/** True for a highlights recording by its labels. */
export function hasHighlightsTag(detail: Pick<RecordingDetail, 'tags'>): boolean {
  return (detail.tags ?? []).some((tag) => tag?.name?.toLowerCase() === 'highlights');
}

export function isRecordingProcessing(detail: RecordingDetail | null | undefined): boolean {
  if (!detail) return false;
  const highlights = hasHighlightsTag(detail);
  const versions = Object.values(detail.summarizations ?? {}).filter(
    (version): version is Summarization => typeof version === 'object' && version !== null,
  );
  const anyVersionBusy = versions.some((version) => isProcessingState(version.processingStatus));
  if (versions.some(hasContent) && !anyVersionBusy) return false;

  const metadata = detail.metadata ?? {};
  const summaryBusy =
    metadata.isProcessingSummarization === true ||
    isProcessingState(metadata.summarizationStatus) ||
    anyVersionBusy;

  const transcriptionStatus =
    detail.transcription?.processingStatus ?? metadata.transcriptionStatus;
  const transcriptionBusy =
    !highlights &&
    (metadata.isProcessingTranscription === true || isProcessingState(transcriptionStatus));
  const transcriptionDone =
    typeof transcriptionStatus === 'string' && transcriptionStatus.toLowerCase() === 'completed';
  const transcribing = transcriptionBusy && !transcriptionDone;
  const waitingForSummary =
    !highlights && !transcribing && transcriptionDone && versions.length === 0;

  return summaryBusy || waitingForSummary || transcribing;
}
