// The workspace's summary saving: every edit is written into the local copies at once and
// sent through one SummarySync; failed edits are tried again on the next edit, when the
// window regains focus and when the page is left.
import { useEffect, useMemo, useState } from 'react';
import { toastError } from '../../../lib/toast';
import { saveSummaryMarkdown } from '../api/summary-markdown';
import { SummarySync, type SendSummary } from './summary-sync';

export const SAVED_FLAG_MS = 2_000;
export const UNSYNCED_MESSAGE = "Couldn't save your changes yet - retrying";

export interface SummarySyncOptions {
  /** Writes the text into the cached detail and the local copy. */
  writeLocal: (versionId: string, markdown: string) => void;
  send?: SendSummary;
}

export function useSummarySync({ writeLocal, send = saveSummaryMarkdown }: SummarySyncOptions) {
  const [saving, setSaving] = useState(false);
  const [unsynced, setUnsynced] = useState<ReadonlyMap<string, string>>(new Map());
  const [synced, setSynced] = useState<{ versionId: string; markdown: string } | null>(null);

  const sync = useMemo(
    () =>
      new SummarySync(send, {
        onBusy: setSaving,
        onUnsyncedChange: setUnsynced,
        onSynced: (versionId, markdown) => setSynced({ versionId, markdown }),
        onFailed: (_versionId, cause) => {
          console.error('Failed to sync summary:', cause);
          toastError(UNSYNCED_MESSAGE, { id: 'summary-sync' });
        },
      }),
    [send],
  );

  // A refetch may have put the older text back into the cache while the save travelled.
  useEffect(() => {
    if (!synced) return;
    writeLocal(synced.versionId, synced.markdown);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per synced text
  }, [synced]);

  // "Saved" shows for a while after each synced text.
  const [savedShownFor, setSavedShownFor] = useState<typeof synced>(null);
  useEffect(() => {
    if (!synced) return;
    const timer = setTimeout(() => setSavedShownFor(synced), SAVED_FLAG_MS);
    return () => clearTimeout(timer);
  }, [synced]);
  const saved = synced !== null && savedShownFor !== synced;

  useEffect(() => {
    const retry = () => sync.retry();
    window.addEventListener('focus', retry);
    window.addEventListener('pagehide', retry);
    return () => {
      window.removeEventListener('focus', retry);
      window.removeEventListener('pagehide', retry);
      // Leaving the page: one last attempt for whatever is still unsent.
      sync.retry();
    };
  }, [sync]);

  /** The editor's save: nothing without a version; a blank text is kept only locally. */
  const save = (versionId: string | null | undefined, markdown: string) => {
    if (!versionId) return;
    writeLocal(versionId, markdown);
    if (markdown.trim() === '') return;
    sync.save(versionId, markdown);
  };

  return { save, saving, saved, unsynced };
}
