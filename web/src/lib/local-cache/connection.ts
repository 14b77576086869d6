// The one shared connection to the desktop's local database. Every caller, concurrent
// ones included, gets the same pending load; a failed load is forgotten so the next call
// tries again. Outside the desktop there is no local database.
import { Database } from '../../platform/desktop/database';
import { isDesktop } from '../../platform/host';

export const LOCAL_DATABASE = 'sqlite:tolvek.db';

let pending: Promise<Database> | null = null;

export async function getDatabase(): Promise<Database | null> {
  if (!isDesktop()) {
    console.log(
      '[DesktopUpload][database] getDatabase: not running in the desktop app, no database',
    );
    return null;
  }
  if (!pending) {
    console.log(`[DesktopUpload][database] getDatabase: loading ${LOCAL_DATABASE}...`);
    pending = Database.load(LOCAL_DATABASE).then(
      (database) => {
        console.log('[DesktopUpload][database] getDatabase: database loaded successfully');
        return database;
      },
      (cause: unknown) => {
        console.error('[DesktopUpload][database] getDatabase: FAILED to load database:', cause);
        pending = null;
        throw cause;
      },
    );
  }
  return pending;
}
