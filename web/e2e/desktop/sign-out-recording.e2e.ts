// Log Out while a meeting is being recorded by itself, through the real app and the
// stand-in: the recording is its maker's from its first second. It stops and waits in
// their outbox; the next account to sign in gets nothing of it, and it reaches the service
// once, under its maker, when they are back. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { holdDatabaseWrites } from './support/database-writes.ts';
import { isRecording } from './support/meeting-desktop.ts';
import { startPrivatePulse, type PrivatePulse } from './support/private-pulse.ts';
import { localRecordingsFolder, savedWavFiles } from './support/recording-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const ADA = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const BEN = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
// The account a reload signs in with, when a test chose one; the wipe leaves this key alone.
const IDENTITY_KEY = 'e2e-next-identity';
// Whose data the app keeps: set once a session's user has it, after any wipe.
const OWNER_KEY = 'tolvek-local-data-owner';

let pulse: PrivatePulse;
beforeAll(async () => {
  pulse = await startPrivatePulse(440);
});
afterAll(async () => {
  await pulse?.stop();
});

const suite = signedInApp(ADA, {
  shotPrefix: 'desktop-sign-out-recording',
  // Ada starts with automatic recording on: the meeting is on screen from the first
  // moment, and the detector reports it once.
  setupScript: `const next = localStorage.getItem('${IDENTITY_KEY}');
    if (next) window.__TOLVEK_E2E__.identity = JSON.parse(next);
    else {
      localStorage.setItem('hasCompletedOnboarding', 'true');
      localStorage.setItem('tolvek-meeting-auto-record-enabled', 'true');
    }`,
  env: () => ({
    PULSE_SERVER: pulse.address,
    TOLVEK_OS_SIM: JSON.stringify({
      permissions: { microphone: 'granted' },
      desktop: {
        apps: [
          { bundleId: 'us.zoom.xos', name: 'zoom.us', active: true, windows: ['Zoom Meeting'] },
        ],
      },
    }),
  }),
});
const { inPage, until, present, showing, clickButton, select, openPastOnboarding, reload, shot } =
  suite.page;

/** Reloads the page signed in as `user`. */
async function signInAs(user: typeof ADA) {
  const token = await suite.standin.control.issueToken(user.uid);
  await inPage(
    `localStorage.setItem(arguments[0], JSON.stringify({ user: arguments[1], tokens: [arguments[2]] }));`,
    IDENTITY_KEY,
    user,
    token,
  );
  await reload();
  // A user other than the one whose data is kept starts with a wipe, which forgets that
  // onboarding was done: going past onboarding before the wipe is over is undone by it.
  await until(
    `${user.uid}'s session`,
    `return localStorage.getItem(arguments[0]) === arguments[1];`,
    OWNER_KEY,
    user.uid,
  );
  await openPastOnboarding('#/app');
  await present('[data-page="app-home"]');
}

const uploads = async () =>
  (await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' }))
    .filter((put) => put.status === 200)
    .map((put) => put.path);

it('saves a meeting recorded when its user logs out for that user alone, and sends it once', async () => {
  const app = suite.app;
  await openPastOnboarding('#/app');
  await waitFor('the automatic recording', async () =>
    (await isRecording(app)) ? true : undefined,
  );
  await until(
    'a few seconds of it',
    `return [...document.querySelectorAll('button')].some((b) => b.getAttribute('aria-label') === 'Stop');`,
  );
  await new Promise((resolve) => setTimeout(resolve, 3_000));
  await shot('recording');

  await openPastOnboarding('#/app/settings');
  await showing('Log Out');
  await clickButton('Log Out');
  await present('[data-page="login"]');
  await waitFor('the recording to stop', async () => ((await isRecording(app)) ? undefined : true));
  const folder = localRecordingsFolder(join(app.home, 'data'));
  await waitFor('the saved file', () =>
    Promise.resolve(savedWavFiles(folder).length === 1 || undefined),
  );
  // In its maker's outbox, whoever signs in next.
  const [row] = await select<{ id: string; user_id: string }>(
    'SELECT id, user_id FROM local_recordings',
  );
  expect(row).toMatchObject({ user_id: ADA.uid });
  await shot('signed-out');

  await signInAs(BEN);
  await shot('next-user');
  // Ben's outbox worker has run: the recording is not his to send.
  await waitFor('the outbox worker to run for Ben', async () => {
    const polled = await suite.standin.control.requests({ method: 'GET', prefix: '/api/v1/' });
    return polled.some((request) => request.headers.authorization?.includes('Bearer')) || undefined;
  });
  expect((await uploads()).filter((path) => path.includes(BEN.uid))).toEqual([]);
  expect(await select('SELECT id FROM local_recordings')).toEqual([{ id: row.id }]);

  // Ada's sign-in wipes what Ben left, slowly.
  setTimeout(holdDatabaseWrites(app.home), 3_000);
  await signInAs(ADA);
  await waitFor(
    'the upload under Ada',
    async () => (await uploads()).some((path) => path.includes(ADA.uid)) || undefined,
  );
  await waitFor(
    'the outbox to empty',
    async () => (await select('SELECT id FROM upload_queue')).length === 0 || undefined,
  );
  expect(await uploads()).toEqual([`/storage/${ADA.uid}/recordings/${row.id}.wav`]);
  await shot('sent-for-ada');
}, 300_000);
