// The upload outbox survives a crash: the app is killed with SIGKILL while the audio is on
// its way to storage, and after a restart the recording reaches the service exactly once.
// The app loads the end-to-end build of the interface from the development address (a
// non-release build does so with TOLVEK_DEV_SERVER=1), built against a stand-in here.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { RunningStandin } from '../../../standin/src/harness.ts';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { pageScript } from './support/page-script.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const AUDIO_BYTES = 256 * 1024;

let served: SignedInInterface;
let standin: RunningStandin;
let app: DesktopApp | undefined;

beforeAll(async () => {
  served = await serveSignedInInterface(USER);
  standin = served.standin;
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
});

const { inPage, until, select } = pageScript(() => app!.session);

const outboxCounts = async () => {
  const [counts] = await select<{ queue: number; rows: number }>(
    'SELECT (SELECT count(*) FROM upload_queue) AS queue, (SELECT count(*) FROM local_recordings) AS rows',
  );
  return counts;
};

it('sends a recording exactly once after the app was killed in the middle of its upload', async () => {
  app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1' });
  await until('the test hooks', 'return !!window.__TOLVEK_E2E__?.outbox');

  // Storage holds the PUT without answering, as a transfer cut short would.
  await standin.control.fault({ method: 'PUT', path: '/storage/*', stall: true });
  const recordingId = await inPage<string>(
    'return window.__TOLVEK_E2E__.outbox.handOff(arguments[0], arguments[1]);',
    AUDIO_BYTES,
    USER.uid,
  );
  await waitFor(
    'the PUT to storage',
    async () =>
      (await standin.control.requests({ method: 'PUT', prefix: '/storage/' })).length > 0 ||
      undefined,
  );
  const pid = app.appPid();
  expect(pid).toBeDefined();
  process.kill(pid!, 'SIGKILL');
  await waitFor('the app to die', () => Promise.resolve(app!.appPid() === undefined || undefined));
  await standin.control.clearFaults();

  app = await app.restart();
  await until('the test hooks', 'return !!window.__TOLVEK_E2E__?.outbox');
  // Where the recording controller starts the worker when the main window loads.
  await inPage('window.__TOLVEK_E2E__.outbox.startWorker();');
  await waitFor('the outbox to empty', async () => {
    const counts = await outboxCounts();
    return counts.queue === 0 && counts.rows === 0 ? counts : undefined;
  });

  const creates = await standin.control.requests({ method: 'POST', path: '/api/v1/recordings' });
  expect(creates.map((request) => request.status)).toEqual([201, 409]);
  const key = `user-ada/recordings/${recordingId}.wav`;
  const puts = await standin.control.requests({ method: 'PUT', path: `/storage/${key}` });
  expect(puts.filter((request) => request.status === 200)).toHaveLength(1);
  const recordings = await standin.control.fixture<Record<string, { id: string }[]>>('recordings');
  expect(recordings[USER.uid].filter((recording) => recording.id === recordingId)).toHaveLength(1);

  const stored = await fetch(`${standin.origin}/__control/storage/${key}`);
  const audio = Buffer.from(await stored.arrayBuffer());
  const file = join(
    app.home,
    'data',
    'com.stavrel.tolvek-desktop-app',
    'local_recordings',
    `${recordingId}.wav`,
  );
  expect(audio.length).toBe(AUDIO_BYTES);
  expect(audio.equals(readFileSync(file))).toBe(true);
}, 120_000);
