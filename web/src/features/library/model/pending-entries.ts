// The entries of the pending list: the outbox's rows (which survive a restart) first, then
// the in-memory lists of the recording controller and of the upload provider.
import type { PendingRecording, PendingStatus } from '../../../lib/recordings/model/pending';
import type { Recording } from '../../../lib/recordings/model/types';

export interface PendingEntry extends PendingRecording {
  /** From the outbox: can be retried or deleted. */
  isDurable: boolean;
  /** The audio file of an outbox entry. */
  localAudioPath?: string;
}

/** A queued or running upload is uploading; nothing from the outbox is on the service yet. */
function outboxStatus(status: Recording['localUploadStatus']): PendingStatus {
  if (status === 'failed') return 'error';
  if (status === 'queued' || status === 'uploading') return 'uploading';
  return 'processing';
}

export function outboxEntry(recording: Recording): PendingEntry {
  const created = recording.createdAt ? new Date(recording.createdAt) : new Date();
  return {
    id: recording.id,
    title: recording.title || 'Untitled Recording',
    duration: (recording.duration ?? 0) * 1000,
    createdAt: Number.isNaN(created.getTime()) ? new Date() : created,
    status: outboxStatus(recording.localUploadStatus),
    progress: recording.localUploadProgress ?? 0,
    ...(recording.localError ? { error: recording.localError } : {}),
    gradientData: recording.gradientData ?? null,
    isDurable: true,
    ...(recording.localAudioPath ? { localAudioPath: recording.localAudioPath } : {}),
  };
}

export function mergePendingEntries(
  outbox: Recording[],
  ...inMemory: PendingRecording[][]
): PendingEntry[] {
  const byId = new Map<string, PendingEntry>();
  for (const recording of outbox) {
    if (recording.localUploadStatus !== 'completed' && !byId.has(recording.id)) {
      byId.set(recording.id, outboxEntry(recording));
    }
  }
  for (const list of inMemory) {
    for (const item of list)
      if (!byId.has(item.id)) byId.set(item.id, { ...item, isDurable: false });
  }
  return [...byId.values()].sort((a, b) => b.createdAt.getTime() - a.createdAt.getTime());
}

/** Which processing step shows as active (0, 1 or 2), from the time since processing began. */
export function activeProcessingStep(elapsedMs: number | undefined, durationMs: number): 0 | 1 | 2 {
  if (elapsedMs === undefined) return 0;
  const minutes = durationMs / 60_000;
  const factor = Math.min(4, 1 + 0.2 * Math.floor(minutes / 5));
  const seconds = elapsedMs / 1000;
  if (seconds < 10 * factor) return 0;
  if (seconds < 25 * factor) return 1;
  return 2;
}

/** "1h 05m", "12m" or "< 1m". */
export function formatPendingDuration(durationMs: number): string {
  const totalMinutes = Math.floor(durationMs / 60_000);
  const hours = Math.floor(totalMinutes / 60);
  if (hours > 0) return `${hours}h ${String(totalMinutes % 60).padStart(2, '0')}m`;
  if (totalMinutes > 0) return `${totalMinutes}m`;
  return '< 1m';
}
