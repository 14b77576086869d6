// The one SQL connection the interface keeps to the desktop's local database, and the
// conversions of its JSON and time columns. The library cache, the upload outbox and the
// chat cache all go through it; in a browser there is none.
import { Database } from '../platform/desktop/database';
import { isDesktop } from '../platform/host';

export const LOCAL_DATABASE = 'sqlite:tolvek.db';

let pending: Promise<Database> | null = null;

/** The shared connection, loaded at the first call; null outside the desktop. */
export function getDatabase(): Promise<Database | null> {
  if (!isDesktop()) {
    console.log(
      '[DesktopUpload][database] getDatabase: not running in the desktop app, no database',
    );
    return Promise.resolve(null);
  }
  if (!pending) {
    console.log(`[DesktopUpload][database] getDatabase: loading ${LOCAL_DATABASE}...`);
    const load = Database.load(LOCAL_DATABASE).then(
      (database) => {
        console.log('[DesktopUpload][database] getDatabase: database loaded successfully');
        return database;
      },
      (cause: unknown) => {
        console.error('[DesktopUpload][database] getDatabase: FAILED to load database:', cause);
        // The next call loads again.
        if (pending === load) pending = null;
        throw cause;
      },
    );
    pending = load;
  }
  return pending;
}

/** JSON text read back: null for empty or absent text and for text that does not parse. */
export function parseJsonColumn<T = unknown>(text: unknown): T | null {
  if (typeof text !== 'string' || text === '') return null;
  try {
    return JSON.parse(text) as T;
  } catch {
    return null;
  }
}

/** A value as JSON text: null for null or absent values and for values that cannot be written. */
export function toJsonColumn(value: unknown): string | null {
  if (value === null || value === undefined) return null;
  try {
    return JSON.stringify(value) ?? null;
  } catch {
    return null;
  }
}

/** A text with something in it as it is; anything else becomes the current time. */
export function isoTextOrNow(text: unknown): string {
  return typeof text === 'string' && text.trim() !== '' ? text : new Date().toISOString();
}
