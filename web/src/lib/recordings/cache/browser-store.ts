// The browser's copy of the library, in IndexedDB: the same data the desktop keeps in
// SQLite, for a page that runs without the host.
import type { Recording, RecordingDetail } from '../model/types';
import type { Meeting } from './meetings';

const NAME = 'tolvek-app';
const VERSION = 1;
const RECORDINGS = 'recordings';
const DETAILS = 'recording-details';
const MEETINGS = 'meetings';

let opening: Promise<IDBDatabase> | null = null;

function open(): Promise<IDBDatabase> {
  if (opening) return opening;
  const attempt = new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open(NAME, VERSION);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(RECORDINGS)) {
        const store = db.createObjectStore(RECORDINGS, { keyPath: 'id' });
        store.createIndex('recordingAt', 'recordingAt', { unique: false });
        store.createIndex('createdAt', 'createdAt', { unique: false });
      }
      if (!db.objectStoreNames.contains(DETAILS)) db.createObjectStore(DETAILS, { keyPath: 'id' });
      if (!db.objectStoreNames.contains(MEETINGS)) {
        db.createObjectStore(MEETINGS, { keyPath: 'id' }).createIndex('startTime', 'startTime', {
          unique: false,
        });
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB open failed'));
    request.onblocked = () => reject(new Error('IndexedDB open blocked by another tab'));
  }).catch((cause: unknown) => {
    console.error('[IndexedDB] Failed to open database:', cause);
    opening = null;
    throw cause;
  });
  opening = attempt;
  return attempt;
}

/**
 * Runs `work` in one transaction over `stores`; resolves with what `work` gave once the
 * transaction has completed, or rejects after logging `failure`.
 */
async function transact<T>(
  stores: string[],
  mode: IDBTransactionMode,
  failure: string,
  work: (transaction: IDBTransaction) => () => T,
): Promise<T> {
  const db = await open();
  try {
    return await new Promise<T>((resolve, reject) => {
      const transaction = db.transaction(stores, mode);
      const result = work(transaction);
      transaction.oncomplete = () => resolve(result());
      transaction.onerror = () =>
        reject(transaction.error ?? new Error('IndexedDB transaction failed'));
      transaction.onabort = () =>
        reject(transaction.error ?? new Error('IndexedDB transaction aborted'));
    });
  } catch (cause) {
    console.error(failure, cause);
    throw cause;
  }
}

function getAll<T>(transaction: IDBTransaction, store: string): () => T[] {
  const request = transaction.objectStore(store).getAll();
  return () => request.result as T[];
}

function timeOf(text: string | undefined): number {
  if (!text) return 0;
  const time = Date.parse(text);
  return Number.isNaN(time) ? 0 : time;
}

/** Newest first by recordingAt, else createdAt; equal times keep the store's key order. */
export async function getBrowserRecordings(): Promise<Recording[]> {
  const recordings = await transact(
    [RECORDINGS],
    'readonly',
    '[IndexedDB] Failed to get recordings:',
    (t) => getAll<Recording>(t, RECORDINGS),
  );
  const key = (recording: Recording) =>
    timeOf(recording.recordingAt) || timeOf(recording.createdAt);
  return recordings.sort((a, b) => key(b) - key(a));
}

/** Puts the recordings in one transaction; with `replace` the store is emptied first. */
export function saveBrowserRecordings(recordings: Recording[], replace: boolean): Promise<void> {
  return transact([RECORDINGS], 'readwrite', '[IndexedDB] Failed to save recordings:', (t) => {
    const store = t.objectStore(RECORDINGS);
    const putAll = () => recordings.forEach((recording) => store.put(recording));
    if (replace) store.clear().onsuccess = putAll;
    else putAll();
    return () => undefined;
  });
}

export function deleteBrowserRecording(id: string): Promise<void> {
  return transact(
    [RECORDINGS, DETAILS],
    'readwrite',
    '[IndexedDB] Failed to delete recording:',
    (t) => {
      t.objectStore(RECORDINGS).delete(id).onsuccess = () => t.objectStore(DETAILS).delete(id);
      return () => undefined;
    },
  );
}

export async function getBrowserRecordingDetail(id: string): Promise<RecordingDetail | null> {
  const entry = await transact(
    [DETAILS],
    'readonly',
    '[IndexedDB] Failed to get recording detail:',
    (t) => {
      const request = t.objectStore(DETAILS).get(id);
      return () => request.result as { id: string; data: RecordingDetail } | undefined;
    },
  );
  return entry?.data ?? null;
}

export function saveBrowserRecordingDetail(id: string, detail: RecordingDetail): Promise<void> {
  return transact([DETAILS], 'readwrite', '[IndexedDB] Failed to save recording detail:', (t) => {
    t.objectStore(DETAILS).put({ id, data: detail });
    return () => undefined;
  });
}

export function deleteBrowserRecordingDetail(id: string): Promise<void> {
  return transact([DETAILS], 'readwrite', '[IndexedDB] Failed to delete recording detail:', (t) => {
    t.objectStore(DETAILS).delete(id);
    return () => undefined;
  });
}

/** Newest first by startTime; equal times keep the store's key order. */
export async function getBrowserMeetings(): Promise<Meeting[]> {
  const meetings = await transact(
    [MEETINGS],
    'readonly',
    '[IndexedDB] Failed to get meetings:',
    (t) => getAll<Meeting>(t, MEETINGS),
  );
  return meetings.sort((a, b) => timeOf(b.startTime) - timeOf(a.startTime));
}

function clear(store: string, failure: string): Promise<void> {
  return transact([store], 'readwrite', failure, (t) => {
    t.objectStore(store).clear();
    return () => undefined;
  });
}

/** Empties the three stores (opening, and if needed creating, the database to do so). */
export async function clearBrowserStores(): Promise<void> {
  // A page without IndexedDB kept nothing there: there is nothing to empty.
  if (typeof indexedDB === 'undefined') return;
  await Promise.all([
    clear(RECORDINGS, '[IndexedDB] Failed to clear recordings:'),
    clear(DETAILS, '[IndexedDB] Failed to clear recording details:'),
    clear(MEETINGS, '[IndexedDB] Failed to clear meetings:'),
  ]);
}
