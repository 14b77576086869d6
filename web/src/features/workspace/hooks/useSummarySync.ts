// The workspace's summary saving: an edit is kept in the local database until the service has
// it, shown over the fetched text meanwhile, and sent through one SummarySync. The cached
// detail and its local copy hold only text the service has taken, so discarding an edit
// leaves the last saved text everywhere (and puts it back on the service when the discarded
// text may have reached it anyway). Failed edits are tried again with growing waits,
// on the next edit, when the window regains focus and when the page is left; an edit left
// unsent comes back when the recording is opened.
import { useEffect, useLayoutEffect, useMemo, useState } from 'react';
import { whileSessionLasts } from '../../../lib/session-notices';
import { toastError } from '../../../lib/toast';
import { saveSummaryMarkdown } from '../api/summary-markdown';
import {
  discardUnsyncedSummaryEdit,
  dropSyncedSummaryEdit,
  keepUnsyncedSummaryEdit,
  readUnsyncedSummaryEdits,
} from '../cache/unsynced-summary-edits';
import { SummarySync, type SendSummary } from './summary-sync';

export const SAVED_FLAG_MS = 2_000;
export const UNSYNCED_MESSAGE = "Couldn't save your changes yet - retrying";

export interface SummarySyncOptions {
  /** Writes the text the service holds into the cached detail and the local copy. */
  writeLocal: (versionId: string, markdown: string) => void;
  /** The text the service holds as far as the cached detail knows, to put back over a discard. */
  readLocal?: (versionId: string) => string | undefined;
  /** Whose edits of which recording are kept; without both, edits live only in memory. */
  recordingId?: string;
  userId?: string;
  send?: SendSummary;
}

const logFailure = (what: string) => (cause: unknown) =>
  console.error(`[SummarySync] Failed to ${what} an unsynced summary edit:`, cause);

export function useSummarySync({
  writeLocal,
  readLocal,
  recordingId,
  userId,
  send,
}: SummarySyncOptions) {
  const [saving, setSaving] = useState(false);
  const [unsynced, setUnsynced] = useState<ReadonlyMap<string, string>>(new Map());
  const [synced, setSynced] = useState<{ versionId: string; markdown: string } | null>(null);

  const sync = useMemo(() => {
    // An edit is its user's: a retry after they signed out is not sent as anyone else.
    const sendAs: SendSummary =
      send ?? ((versionId, markdown) => saveSummaryMarkdown(versionId, markdown, userId));
    // A failure that comes back after the session ended (the last attempt made on leaving
    // the page as it ends) is not shown on whatever screen follows.
    const notify = whileSessionLasts();
    const created: SummarySync = new SummarySync(sendAs, {
      onBusy: setSaving,
      onUnsyncedChange: setUnsynced,
      onSynced: (versionId, markdown) => {
        setSynced({ versionId, markdown });
        if (userId)
          dropSyncedSummaryEdit(userId, { versionId, markdown }).catch(logFailure('drop'));
      },
      onFailed: (versionId, cause) => {
        console.error('Failed to sync summary:', cause);
        notify(() =>
          toastError(UNSYNCED_MESSAGE, {
            id: 'summary-sync',
            action: {
              label: 'Discard',
              // The kept row goes first: a saved text put back at once is kept after it.
              onClick: () => {
                if (userId)
                  discardUnsyncedSummaryEdit(userId, versionId).catch(logFailure('discard'));
                created.discard(versionId);
              },
            },
          }),
        );
      },
    });
    return created;
  }, [send, userId]);
  // Edits left unsent by an earlier visit (or run) show again and are sent.
  useEffect(() => {
    if (!recordingId || !userId) return;
    let current = true;
    readUnsyncedSummaryEdits(recordingId, userId)
      .then((edits) => {
        if (current) for (const edit of edits) sync.save(edit.versionId, edit.markdown);
      })
      .catch(logFailure('read'));
    return () => {
      current = false;
    };
  }, [sync, recordingId, userId]);

  // The text the service took goes into the cached detail and its local copy as the answer
  // arrives, before the page draws the edit's end, so it never shows the older text in
  // between (a refetch may also have put that text back while the save travelled). The
  // writer outlives the page, for the last attempt made on leaving it.
  useLayoutEffect(() => sync.writeTakenTo(writeLocal), [sync, writeLocal]);
  // A saved text put back over a discarded one is kept like an edit, so that a restart
  // still sends it.
  useLayoutEffect(() => {
    if (!readLocal) return;
    sync.restoreWith(readLocal, (versionId, markdown) => {
      if (recordingId && userId)
        keepUnsyncedSummaryEdit(recordingId, userId, { versionId, markdown }).catch(
          logFailure('keep'),
        );
    });
  }, [sync, readLocal, recordingId, userId]);

  // "Saved" shows for a while after each synced text.
  const [savedShownFor, setSavedShownFor] = useState<typeof synced>(null);
  useEffect(() => {
    if (!synced) return;
    const timer = setTimeout(() => setSavedShownFor(synced), SAVED_FLAG_MS);
    return () => clearTimeout(timer);
  }, [synced]);
  const saved = synced !== null && savedShownFor !== synced;

  useEffect(() => {
    sync.resume();
    const retry = () => sync.retry();
    window.addEventListener('focus', retry);
    window.addEventListener('pagehide', retry);
    return () => {
      window.removeEventListener('focus', retry);
      window.removeEventListener('pagehide', retry);
      // Leaving the page: one last attempt for whatever is still unsent; the rest waits in
      // the local database for the next visit.
      sync.retry();
      sync.stop();
    };
  }, [sync]);

  /** The editor's save: nothing without a version; a blank text is kept only locally. */
  const save = (versionId: string | null | undefined, markdown: string) => {
    if (!versionId) return;
    if (markdown.trim() === '') {
      writeLocal(versionId, markdown);
      return;
    }
    if (recordingId && userId)
      keepUnsyncedSummaryEdit(recordingId, userId, { versionId, markdown }).catch(
        logFailure('keep'),
      );
    sync.save(versionId, markdown);
  };

  return { save, saving, saved, unsynced };
}
