// When the service's work on a recording has stood still for longer than the service says
// processing takes, the interface stops showing progress and says so in plain words.
import type { RecordingDetail } from './types';

/** How long the service says processing may take; the library stops following a recording after it. */
export const PROCESSING_LIMIT_MS = 600_000;

export const STALLED_TITLE = 'This is taking longer than usual';
export const STALLED_TEXT =
  "Processing hasn't moved for 10 minutes. Tolvek keeps checking and shows your notes as soon " +
  "as they're ready, so you can leave this page and come back later.";

/** The statuses the service moves a recording through, as one text: when it changes, the work moved. */
export function processingSignature(detail: RecordingDetail): string {
  const versions = Object.entries(detail.summarizations ?? {})
    .filter(([, version]) => typeof version === 'object' && version !== null)
    .map(([id, version]) => `${id}:${String(version.processingStatus ?? '')}`)
    .sort();
  const metadata = detail.metadata ?? {};
  return JSON.stringify([
    detail.recording.processingStatus ?? null,
    detail.transcription?.processingStatus ?? null,
    metadata.transcriptionStatus ?? null,
    metadata.summarizationStatus ?? null,
    metadata.isProcessingTranscription ?? null,
    metadata.isProcessingSummarization ?? null,
    versions,
  ]);
}

function parsedTime(value: unknown): number | undefined {
  if (typeof value !== 'string') return undefined;
  const time = Date.parse(value);
  return Number.isNaN(time) ? undefined : time;
}

/**
 * The last time the detail says something happened to the recording: the newest of its own
 * and its summary versions' times; none when it carries no readable time.
 */
export function lastKnownChange(detail: RecordingDetail): number | undefined {
  const times = [
    parsedTime(detail.recording.createdAt),
    ...Object.values(detail.summarizations ?? {}).flatMap((version) =>
      typeof version === 'object' && version !== null
        ? [parsedTime(version.createdAt), parsedTime(version.updatedAt)]
        : [],
    ),
  ].filter((time): time is number => time !== undefined);
  return times.length === 0 ? undefined : Math.max(...times);
}
