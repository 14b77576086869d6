// The outbox on real SQLite with the host's schema, its audio files in a temporary data
// folder, for the tests of its statements and files: a fresh desktop for each test.
import { afterEach, beforeEach, vi } from 'vitest';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';

/** A fresh desktop around each test; `desktop()` is the current test's. */
export function outboxOnRealDatabase() {
  let current: DesktopTestHost | undefined;
  beforeEach(() => {
    current = createDesktopTestHost();
    vi.spyOn(console, 'log').mockImplementation(() => {});
  });
  afterEach(() => current?.dispose());
  const desktop = (): DesktopTestHost => {
    if (!current) throw new Error('no desktop outside a test');
    return current;
  };

  /** The outbox's modules, loaded against the current test's desktop. */
  const load = async () => ({
    ...(await import('./upload-queue')),
    ...(await import('./local-recordings')),
    ...(await import('./audio-store')),
    ...(await import('./hand-off')),
    ...(await import('./recording-hand-offs')),
    ...(await import('./uncommitted-audio')),
  });

  /** The operations in the queue, by id. */
  const queue = () =>
    desktop().sql.rows<QueueRow>(
      'SELECT id, status, retry_count, next_attempt_at, last_error FROM upload_queue ORDER BY id',
    );

  return { desktop, load, queue };
}

type QueueRow = {
  id: string;
  status: string;
  retry_count: number;
  next_attempt_at: number | null;
  last_error: string | null;
};
