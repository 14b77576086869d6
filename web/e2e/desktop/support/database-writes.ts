// The app's database held for writes by another connection, as a loaded machine or
// another writer holds it: the app's own writes wait, then fail once its busy wait ends.
import { join } from 'node:path';
import Database from 'better-sqlite3';

/** Holds the app's database (under `home`) for writes; the answer lets it go. */
export function holdDatabaseWrites(home: string): () => void {
  const db = new Database(join(home, 'data', 'com.stavrel.tolvek-desktop-app', 'tolvek.db'));
  db.exec('BEGIN IMMEDIATE');
  return () => {
    db.exec('COMMIT');
    db.close();
  };
}
