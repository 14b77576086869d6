// Whether a recording the service is processing has stood still for longer than processing
// may take. The state the page first sees of a recording counts from the last change its
// detail tells of; a change seen while the page watches starts the clock again.
import { useEffect, useRef, useState } from 'react';
import {
  lastKnownChange,
  PROCESSING_LIMIT_MS,
  processingSignature,
} from './model/processing-stall';
import type { RecordingDetail } from './model/types';

export function useProcessingStalled(
  detail: RecordingDetail | undefined,
  processing: boolean,
): boolean {
  const recordingId = detail?.recording.id;
  const signature = detail && processing ? processingSignature(detail) : undefined;
  const changedAt = detail ? lastKnownChange(detail) : undefined;
  const key =
    recordingId !== undefined && signature !== undefined
      ? `${recordingId}\n${signature}`
      : undefined;
  const watched = useRef<string | undefined>(undefined);
  const [stalledKey, setStalledKey] = useState<string | undefined>(undefined);

  useEffect(() => {
    if (recordingId === undefined) return;
    const firstSight = watched.current !== recordingId;
    watched.current = recordingId;
    if (key === undefined) return;
    const now = Date.now();
    const since = firstSight && changedAt !== undefined ? Math.min(now, changedAt) : now;
    const timer = setTimeout(
      () => setStalledKey(key),
      Math.max(0, since + PROCESSING_LIMIT_MS - now),
    );
    return () => {
      clearTimeout(timer);
      setStalledKey(undefined);
    };
  }, [recordingId, key, changedAt]);

  return key !== undefined && stalledKey === key;
}
