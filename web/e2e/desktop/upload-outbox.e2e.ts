// The upload outbox survives a crash: the app is killed with SIGKILL while the audio is on
// its way to storage, and after a restart the recording reaches the service exactly once.
// The app loads the end-to-end build of the interface from the development address (a
// non-release build does so with TOLVEK_DEV_SERVER=1), built against a stand-in here.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { localRecordingsFolder } from './support/recording-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const AUDIO_BYTES = 256 * 1024;

const suite = signedInApp(USER, { startApp: false });
const { inPage, until, select } = suite.page;

const outboxCounts = async () => {
  const [counts] = await select<{ queue: number; rows: number }>(
    'SELECT (SELECT count(*) FROM upload_queue) AS queue, (SELECT count(*) FROM local_recordings) AS rows',
  );
  return counts;
};

/** The worker's timed pass comes this long after its start. */
const TIMED_PASS_MS = 60_000;

it('sends a recording exactly once after the app was killed in the middle of its upload', async () => {
  suite.app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1' });
  await until('the test hooks', 'return !!window.__TOLVEK_E2E__?.outbox');

  // Storage holds the PUT without answering, as a transfer cut short would.
  await suite.standin.control.fault({ method: 'PUT', path: '/storage/*', stall: true });
  const recordingId = await inPage<string>(
    'return window.__TOLVEK_E2E__.outbox.handOff(arguments[0], arguments[1]);',
    AUDIO_BYTES,
    USER.uid,
  );
  await waitFor(
    'the PUT to storage',
    async () =>
      (await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' })).length > 0 ||
      undefined,
  );
  const pid = suite.app.appPid();
  expect(pid).toBeDefined();
  process.kill(pid!, 'SIGKILL');
  await waitFor('the app to die', () =>
    Promise.resolve(suite.app.appPid() === undefined || undefined),
  );
  await suite.standin.control.clearFaults();

  suite.app = await suite.app.restart();
  await until('the test hooks', 'return !!window.__TOLVEK_E2E__?.outbox');
  // Nothing asks for a pass here: the app's first pass runs once the signed-in user is
  // known, well before the worker's timed pass a minute after its start.
  await waitFor(
    'the outbox to empty',
    async () => {
      const counts = await outboxCounts();
      return counts.queue === 0 && counts.rows === 0 ? counts : undefined;
    },
    TIMED_PASS_MS - 10_000,
  );

  const creates = await suite.standin.control.requests({
    method: 'POST',
    path: '/api/v1/recordings',
  });
  expect(creates.map((request) => request.status)).toEqual([201, 409]);
  const key = `user-ada/recordings/${recordingId}.wav`;
  const puts = await suite.standin.control.requests({ method: 'PUT', path: `/storage/${key}` });
  expect(puts.filter((request) => request.status === 200)).toHaveLength(1);
  const recordings =
    await suite.standin.control.fixture<Record<string, { id: string }[]>>('recordings');
  expect(recordings[USER.uid].filter((recording) => recording.id === recordingId)).toHaveLength(1);

  const stored = await fetch(`${suite.standin.origin}/__control/storage/${key}`);
  const audio = Buffer.from(await stored.arrayBuffer());
  const file = join(localRecordingsFolder(join(suite.app.home, 'data')), `${recordingId}.wav`);
  expect(audio.length).toBe(AUDIO_BYTES);
  expect(audio.equals(readFileSync(file))).toBe(true);
}, 120_000);
