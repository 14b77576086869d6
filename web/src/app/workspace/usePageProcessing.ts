// The page-wide processing flag: the service is working on the recording, the page has just
// asked it to, or a fresh recording waits for its automatic transcription. While the page
// itself is waiting it asks for the detail every 5 seconds.
import { useEffect, useRef, useState } from 'react';
import {
  isPageProcessing,
  isWaitingForTranscription,
  WAITING_WINDOW_MS,
  type ContentState,
} from '../../features/workspace/model/tab-states';
import type { RecordingDetail } from '../../lib/recordings/model/types';

export const WAIT_REFETCH_MS = 5_000;
export const JUST_STARTED_MS = 60_000;

export function usePageProcessing({
  detail,
  autoTranscription,
  highlights,
  initialFetching,
  summaryState,
  transcriptState,
  otherStates,
  refetch,
}: {
  detail: RecordingDetail | undefined;
  autoTranscription: boolean | undefined;
  highlights: boolean;
  initialFetching: boolean;
  summaryState: ContentState;
  transcriptState: ContentState;
  otherStates: ContentState[];
  refetch: () => void;
}) {
  const [justStartedAt, setJustStartedAt] = useState<number | null>(null);
  const [now, setNow] = useState(() => Date.now());
  const refetchRef = useRef(refetch);
  useEffect(() => {
    refetchRef.current = refetch;
  });

  const waiting = isWaitingForTranscription({
    detail,
    autoTranscription,
    highlights,
    summaryState,
    transcriptState,
    now,
  });
  const justStarted = justStartedAt !== null;

  // The service has taken over: the flag has done its job.
  const serviceBusy = summaryState === 'processing' || transcriptState === 'processing';
  if (serviceBusy && justStartedAt !== null) setJustStartedAt(null);

  useEffect(() => {
    if (justStartedAt === null) return;
    const left = justStartedAt + JUST_STARTED_MS - Date.now();
    const timer = setTimeout(() => setJustStartedAt(null), Math.max(0, left));
    return () => clearTimeout(timer);
  }, [justStartedAt]);

  const polling = justStarted || waiting;
  useEffect(() => {
    if (!polling) return;
    const timer = setInterval(() => {
      setNow(Date.now());
      refetchRef.current();
    }, WAIT_REFETCH_MS);
    return () => clearInterval(timer);
  }, [polling]);

  // The waiting window ends by the clock even when nothing else changes.
  const createdAt = detail?.recording.createdAt ?? detail?.recording.recordingAt;
  useEffect(() => {
    if (!waiting || !createdAt) return;
    const left = Date.parse(createdAt) + WAITING_WINDOW_MS - Date.now();
    const timer = setTimeout(() => setNow(Date.now()), Math.max(0, left) + 50);
    return () => clearTimeout(timer);
  }, [waiting, createdAt]);

  return {
    processing: isPageProcessing({
      justStarted,
      initialFetching,
      waiting,
      states: [summaryState, transcriptState, ...otherStates],
    }),
    justStarted,
    markJustStarted: () => setJustStartedAt(Date.now()),
  };
}
