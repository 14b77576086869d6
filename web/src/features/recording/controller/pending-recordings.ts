// The controller's list of recordings on their way to the service, moved along by the
// outbox worker's events. Only an item with the event's id changes.
import type { PendingRecording } from '../../../lib/recordings/model/pending';
import type { OutboxWorkerEvent } from '../recording-outbox';

function changeFor(event: OutboxWorkerEvent, now: number): Partial<PendingRecording> | null {
  switch (event.type) {
    case 'progress':
      return { progress: event.data?.progress ?? 0 };
    case 'status':
      return event.data?.status
        ? { status: event.data.status as PendingRecording['status'] }
        : null;
    case 'completed':
      return { status: 'processing', progress: 100, processingStartedAt: now };
    case 'failed':
      return { status: event.data?.willRetry ? 'uploading' : 'error', error: event.data?.error };
  }
}

export function applyWorkerEvent(
  pending: PendingRecording[],
  event: OutboxWorkerEvent,
  now = Date.now(),
): PendingRecording[] {
  const change = changeFor(event, now);
  if (!change || !pending.some((item) => item.id === event.recordingId)) return pending;
  return pending.map((item) => (item.id === event.recordingId ? { ...item, ...change } : item));
}
