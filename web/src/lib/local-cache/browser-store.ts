// The browser's fallback for the local cache: the IndexedDB database "tolvek-app",
// opened lazily once and shared; a failed open is forgotten so the next call opens again.
export const BROWSER_DATABASE = 'tolvek-app';
export const BROWSER_DATABASE_VERSION = 1;
export const BROWSER_STORES = ['recordings', 'recording-details', 'meetings'] as const;
export type BrowserStoreName = (typeof BROWSER_STORES)[number];

let opening: Promise<IDBDatabase> | null = null;

function createStores(database: IDBDatabase): void {
  const has = (name: string) => database.objectStoreNames.contains(name);
  if (!has('recordings')) {
    const recordings = database.createObjectStore('recordings', { keyPath: 'id' });
    recordings.createIndex('recordingAt', 'recordingAt', { unique: false });
    recordings.createIndex('createdAt', 'createdAt', { unique: false });
  }
  if (!has('recording-details')) database.createObjectStore('recording-details', { keyPath: 'id' });
  if (!has('meetings')) {
    const meetings = database.createObjectStore('meetings', { keyPath: 'id' });
    meetings.createIndex('startTime', 'startTime', { unique: false });
  }
}

export function openBrowserStore(): Promise<IDBDatabase> {
  opening ??= new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open(BROWSER_DATABASE, BROWSER_DATABASE_VERSION);
    request.onupgradeneeded = () => createStores(request.result);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB open failed'));
  }).catch((cause: unknown) => {
    console.error('[IndexedDB] Failed to open database:', cause);
    opening = null;
    throw cause;
  });
  return opening;
}

const clearFailures: Record<BrowserStoreName, string> = {
  recordings: '[IndexedDB] Failed to clear recordings:',
  'recording-details': '[IndexedDB] Failed to clear recording details:',
  meetings: '[IndexedDB] Failed to clear meetings:',
};

async function clearStore(name: BrowserStoreName): Promise<void> {
  const database = await openBrowserStore();
  try {
    await new Promise<void>((resolve, reject) => {
      const transaction = database.transaction(name, 'readwrite');
      transaction.objectStore(name).clear();
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error ?? new Error(`Clearing ${name} failed`));
      transaction.onabort = () =>
        reject(transaction.error ?? new Error(`Clearing ${name} aborted`));
    });
  } catch (cause) {
    console.error(clearFailures[name], cause);
    throw cause;
  }
}

/** Empties the three stores in parallel; completes when all three are empty. */
export async function clearBrowserStores(): Promise<void> {
  await Promise.all(BROWSER_STORES.map(clearStore));
}
