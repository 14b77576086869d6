// The change feed's real database client against the stand-in's document database: a
// notification the service rewrites in place (same id, new status) is news, as is a new one.
import { deleteApp, initializeApp, type FirebaseApp } from 'firebase/app';
import { connectFirestoreEmulator, getFirestore } from 'firebase/firestore/lite';
import { afterAll, afterEach, beforeAll, expect, it, vi } from 'vitest';
import { startStandin, type RunningStandin } from '../../../../../standin/src/harness.ts';
import { PROJECT_ID } from '../../../../../standin/src/tokens.ts';
import type { ChangeFeedNotification } from './change-feed';
import { createFirestoreFeed } from './firestore-feed';

const UID = 'user-ada';
const POLL_MS = 50;
// Each wait spans a few reads over HTTP; a busy machine gets longer.
const READS = { timeout: 10_000 * Number(process.env['TOLVEK_TEST_TIME_SCALE'] ?? 1) };

let standin: RunningStandin;
let app: FirebaseApp;
let stop = () => {};

beforeAll(async () => {
  standin = await startStandin();
}, 60_000);
afterAll(() => standin?.stop());
afterEach(async () => {
  stop();
  await deleteApp(app);
});

function listen() {
  app = initializeApp({ projectId: PROJECT_ID, apiKey: 'standin' }, `feed-${Date.now()}`);
  const db = getFirestore(app);
  const { hostname, port } = new URL(standin.origin);
  connectFirestoreEmulator(db, hostname, Number(port), {
    mockUserToken: { sub: UID, user_id: UID },
  });
  const seen: (ChangeFeedNotification | null)[] = [];
  const error = vi.fn();
  stop = createFirestoreFeed(() => db, POLL_MS).listen(UID, {
    next: (newest) => seen.push(newest),
    error,
  });
  return { seen, error };
}

const notification = (status: string, id = 'n-1') => ({
  id,
  type: 'recording_updated',
  status,
  recordingId: 'rec-1',
  createdAt: '2026-12-15T09:00:00.000Z',
});

const serve = (entries: ReturnType<typeof notification>[]) =>
  standin.control.setFixture('notifications', { [UID]: entries });

it('reports a notification rewritten under the same id, and a new one, once each', async () => {
  await serve([notification('processing')]);
  const { seen, error } = listen();
  await vi.waitFor(() => expect(seen).toHaveLength(1), READS);
  expect(seen[0]).toMatchObject({ id: 'n-1', status: 'processing', recordingId: 'rec-1' });

  await serve([notification('completed')]);
  await vi.waitFor(() => expect(seen).toHaveLength(2), READS);
  expect(seen[1]).toMatchObject({ id: 'n-1', status: 'completed' });

  await serve([
    notification('completed'),
    { ...notification('deleted', 'n-2'), createdAt: '2026-12-15T09:01:00.000Z' },
  ]);
  await vi.waitFor(() => expect(seen).toHaveLength(3), READS);
  expect(seen[2]).toMatchObject({ id: 'n-2', status: 'deleted' });

  // Reads that find nothing new report nothing.
  const reads = async () =>
    (await standin.control.requests({ method: 'POST', prefix: '/v1/projects/' })).length;
  const before = await reads();
  await vi.waitFor(async () => expect(await reads()).toBeGreaterThan(before + 2), READS);
  expect(seen).toHaveLength(3);
  expect(error).not.toHaveBeenCalled();
});
