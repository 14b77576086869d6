// A service that stops answering, in the real app: the library's first list request is
// held by the stand-in without an answer. The user gets a plain message with Retry once the
// call's time limit passes, instead of loading placeholders for as long as the connection
// hangs, and the list comes by itself when the window gets focus again.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const LIST_PATH = '/api/v1/organization/org-north/recordings';
const TIMEOUT_TEXT = 'The service did not answer in time. Check your connection and try again.';

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-library-stall',
  beforeStart: async (standin) => {
    await standin.control.fault({ method: 'GET', path: LIST_PATH, stall: true, times: 1 });
  },
});

const alertText = () =>
  suite.page.inPage<string | null>(
    `const alert = document.querySelector('[role="alert"]');
     return alert && alert.querySelector('button')?.textContent === 'Retry' ? alert.textContent : null;`,
  );

it('shows a stalled library as a plain message with Retry, and loads it when the window is back', async () => {
  await suite.page.inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`,
  );
  const shown = await waitFor(
    'the message with Retry',
    () => alertText().then((t) => t ?? undefined),
    60_000,
  );
  expect(shown).toContain(TIMEOUT_TEXT);
  const stalled = await suite.standin.control.requests({ method: 'GET', path: LIST_PATH });
  expect(stalled).toHaveLength(1);
  await suite.page.shot('message');

  // The user comes back to the window: the list is asked for again, and now it comes.
  await suite.page.inPage(`window.dispatchEvent(new Event('focus'));`);
  await waitFor('the list', () =>
    suite.page
      .inPage<boolean>(
        `return document.body.innerText.includes('Quarterly planning with the product team');`,
      )
      .then((ok) => ok || undefined),
  );
  expect(await alertText()).toBeNull();
  await suite.page.shot('loaded');
}, 120_000);
