// What "recording_viewed" says about a recording when it is first shown.
import type { RecordingDetail, TranscriptSegment } from '../../lib/recordings/model/types';

const hasText = (value: unknown) => typeof value === 'string' && value.trim() !== '';

function summaryPresent(value: unknown): boolean {
  if (hasText(value)) return true;
  if (typeof value !== 'object' || value === null) return false;
  const { markdown, content } = value as { markdown?: unknown; content?: unknown };
  return hasText(markdown) || hasText(content);
}

function actionsPresent(value: unknown): boolean {
  if (hasText(value)) return true;
  if (Array.isArray(value)) return value.length > 0;
  if (typeof value !== 'object' || value === null) return false;
  const list = (value as { actionItems?: unknown }).actionItems;
  return Array.isArray(list) && list.length > 0;
}

export function recordingViewedProperties(detail: RecordingDetail, segments: TranscriptSegment[]) {
  const versions = Object.values(detail.summarizations ?? {}).filter(Boolean);
  const transcript = detail.transcription?.transcription;
  return {
    recording_id: detail.recording.id,
    has_summary:
      detail.metadata?.hasSummary === true ||
      versions.some((version) => summaryPresent(version.v2?.summary ?? version.summary)),
    has_actions: versions.some((version) =>
      actionsPresent(version.v2?.actionItems ?? version.actionItems),
    ),
    has_transcription: hasText(transcript) || segments.length > 0,
    processing_status:
      detail.recording.processingStatus ??
      detail.metadata?.summarizationStatus ??
      detail.metadata?.transcriptionStatus,
  };
}
