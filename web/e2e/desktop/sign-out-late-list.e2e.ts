// Sign-out while the library's first page is still on its way: the answer arrives after
// the local tables were emptied and must not fill them again, so the next user's library
// opens with nothing of the previous one. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

// A member: the personal list (the one the app keeps a local copy of) is the library.
const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
const LATE_MS = 6_000;

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-late-list',
  beforeStart: async (standin) => {
    await standin.control.fault({
      method: 'GET',
      path: '/api/v1/recordings',
      delayMs: LATE_MS,
      times: 1,
    });
  },
});

const {
  until,
  present,
  showing,
  clickButton: click,
  select,
  openPastOnboarding,
  shot,
} = suite.page;

const cachedRecordings = async () =>
  (await select<{ n: number }>('SELECT count(*) AS n FROM recordings'))[0].n;

it("leaves the recordings table empty when the list's answer arrives after Log Out", async () => {
  await openPastOnboarding('#/app');
  await present('[aria-label="Loading recordings"]');
  await shot('waiting');

  await openPastOnboarding('#/app/settings');
  await showing('Log Out');
  await click('Log Out');
  await present('[data-page="login"]');
  expect(await cachedRecordings()).toBe(0);

  // The late answer reaches the page...
  await waitFor(
    'the late list answer',
    async () => {
      const answered = await suite.standin.control.requests({
        method: 'GET',
        path: '/api/v1/recordings',
      });
      return answered.some((request) => request.status === 200) || undefined;
    },
    LATE_MS * 5,
  );
  // ...and is dropped: the page has settled and the table is still empty.
  await until('the page to settle', 'return document.readyState === "complete"');
  await new Promise((resolve) => setTimeout(resolve, 1_500));
  expect(await cachedRecordings()).toBe(0);
  await shot('signed-out');
}, 180_000);
