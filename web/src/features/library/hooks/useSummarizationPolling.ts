// Follows the recordings the service is still processing: a pass at once when the list
// becomes non-empty, then every 6 s; each finished (or timed-out) recording is reported once.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { fetchRecordingDetail } from '../api/recording-detail';
import { POLL_INTERVAL_MS, runPollPass } from './summarization-poll';

export function useSummarizationPolling(
  recordingIds: string[],
  onDone: (recordingId: string) => void,
) {
  const queryClient = useQueryClient();
  const entries = useRef(new Map<string, number>());
  const onDoneRef = useRef(onDone);
  useEffect(() => {
    onDoneRef.current = onDone;
  });

  const key = [...new Set(recordingIds)].sort().join('\n');
  useEffect(() => {
    const wanted = new Set(key ? key.split('\n') : []);
    for (const id of [...entries.current.keys()]) if (!wanted.has(id)) entries.current.delete(id);
    for (const id of wanted) if (!entries.current.has(id)) entries.current.set(id, Date.now());
  }, [key]);

  const active = key !== '';
  useEffect(() => {
    if (!active) return;
    let running = false;
    let stopped = false;
    const pass = async () => {
      if (running || entries.current.size === 0) return;
      running = true;
      try {
        const done = await runPollPass(entries.current, {
          queryClient,
          fetchDetail: (id) => fetchRecordingDetail(id),
          now: Date.now,
        });
        for (const id of done) {
          entries.current.delete(id);
          if (!stopped) onDoneRef.current(id);
        }
      } finally {
        running = false;
      }
    };
    void pass();
    const timer = setInterval(() => void pass(), POLL_INTERVAL_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [active, queryClient]);
}
