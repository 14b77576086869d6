// The change feed in the real app against the stand-in: a recording changes elsewhere and
// the service rewrites its newest notification in place (same id, a new status); the open
// recording and the library show the change without a reload. Screenshots go to
// TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const TITLE = 'Quarterly planning with the product team';
const RETITLED = 'Quarterly planning, retitled on the phone';
const notification = (status: string) => ({
  id: 'n-feed',
  type: 'recording_updated',
  status,
  recordingId: PLANNING,
  createdAt: '2026-12-15T09:00:00.000Z',
});
const notifications = (status: string) => ({ [USER.uid]: [notification(status)] });

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-change-feed',
  beforeStart: (standin) =>
    standin.control.setFixture('notifications', notifications('processing')),
});

const { inPage, until, openPastOnboarding, showing, shot } = suite.page;

it('a notification rewritten under the same id refreshes the open recording and the library', async () => {
  // The library is loaded first, so that going back to it shows its cached pages unless the
  // feed marked them out of date.
  await openPastOnboarding('#/app');
  await showing(TITLE);
  await inPage(
    `[...document.querySelectorAll('[role="row"]')].find((row) => row.textContent.includes(arguments[0])).click();`,
    TITLE,
  );
  await until(
    'the recording',
    `return !!document.querySelector('[data-recording-id="${PLANNING}"]')`,
  );
  const feedReads = () =>
    suite.standin.control.requests({ method: 'POST', prefix: '/v1/projects/' });
  // The feed has read the notification as it stands before anything changes.
  await waitFor('the first read of the feed', async () =>
    (await feedReads()).length > 0 ? true : undefined,
  );

  const recordings =
    await suite.standin.control.fixture<Record<string, { id: string; title: string }[]>>(
      'recordings',
    );
  recordings[USER.uid].find((recording) => recording.id === PLANNING)!.title = RETITLED;
  await suite.standin.control.setFixture('recordings', recordings);
  await suite.standin.control.setFixture('notifications', notifications('completed'));

  await showing(RETITLED);
  // The feed is read on; the recording's own polling may show the new title first, so
  // which of them brought it is left to the feed module's own test.
  const reads = await feedReads();
  expect(reads.length).toBeGreaterThan(0);
  await shot('open-recording-refreshed');

  await inPage(`location.hash = '#/app';`);
  await until(
    'the library with the new title',
    `const rows = [...document.querySelectorAll('[role="row"]')].map((row) => row.textContent);
     return rows.some((text) => text.includes(arguments[0])) && !rows.some((text) => text.includes(arguments[1]));`,
    RETITLED,
    TITLE,
  );
  await shot('library-refreshed');
}, 240_000);
