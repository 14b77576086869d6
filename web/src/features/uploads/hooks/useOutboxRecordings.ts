// The signed-in user's recordings still in the outbox, as local-only list items, read at
// mount and every 5 s while the window is visible in the desktop. Rows of other users (kept
// across a sign-out until they are sent) never show.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Recording } from '../../../lib/recordings/model/types';
import { everyWhileVisible } from '../../../lib/visibility/while-visible';
import { isDesktop } from '../../../platform/host';
import { listLocalRecordings, toLocalOnlyRecording } from '../outbox/local-recordings';

export const OUTBOX_READ_MS = 5_000;
const NONE: Recording[] = [];

export function useOutboxRecordings(userId: string | undefined) {
  // Kept with the user they were read for, so a change of user never shows the last one's.
  const [read, setRead] = useState<{ userId: string; items: Recording[] } | null>(null);
  const lastText = useRef('');

  const refresh = useCallback(async () => {
    if (!isDesktop() || !userId) return;
    try {
      const rows = await listLocalRecordings();
      const next = rows
        .filter((row) => row.userId === userId && row.uploadStatus !== 'completed')
        .map(toLocalOnlyRecording);
      // The list is read every few seconds; an unchanged one keeps its identity.
      const text = `${userId}\n${JSON.stringify(next)}`;
      if (text === lastText.current) return;
      lastText.current = text;
      setRead({ userId, items: next });
    } catch (cause) {
      console.error('[useRecordingsQuery] Failed to load local recordings:', cause);
    }
  }, [userId]);

  useEffect(() => {
    if (!isDesktop() || !userId) return;
    const first = setTimeout(() => void refresh(), 0);
    const stop = everyWhileVisible(() => void refresh(), OUTBOX_READ_MS);
    return () => {
      clearTimeout(first);
      stop();
    };
  }, [refresh, userId]);

  const localRecordings = read && read.userId === userId ? read.items : NONE;
  return { localRecordings, refreshLocalRecordings: refresh };
}
