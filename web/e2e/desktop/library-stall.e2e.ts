// A service that stops answering, in the real app: the library's first list request is
// held by the stand-in without an answer. The user gets a plain message with Retry once the
// call's time limit passes, instead of loading placeholders for as long as the connection
// hangs, and the list comes by itself when the window gets focus again. A service that is
// down (nothing listens at its address) or answers 500 is said plainly too, and the list
// is asked for again by itself while the window is seen, so it shows once the service is
// back without a click.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const LIST_PATH = '/api/v1/organization/org-north/recordings';
const TIMEOUT_TEXT = 'The service did not answer in time. Check your connection and try again.';
const UNREACHABLE_TEXT = 'Tolvek could not be reached. Check your internet connection.';
const TROUBLE_TEXT = 'Tolvek is having trouble right now. Please try again in a moment.';
// Another member's recording: only the organisation's list, which Ada owns, shows it.
const ORG_ONLY_TITLE = 'Design review: onboarding flow';

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-library-stall',
  throughGate: true,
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

const gate = () => {
  const { gate } = suite.served;
  if (!gate) throw new Error('the app reaches the stand-in without a gate');
  return gate;
};

const listShown = () =>
  waitFor("the organisation's list", () =>
    suite.page
      .inPage<boolean>(`return document.body.innerText.includes(arguments[0]);`, ORG_ONLY_TITLE)
      .then((ok) => ok || undefined),
  );

/** Reloads the page, and from then on counts the window's focus events. */
async function reloadCountingFocus() {
  await suite.page.reload();
  await suite.page.inPage(
    `window.__focusEvents = 0; window.addEventListener('focus', () => window.__focusEvents++);`,
  );
}

it.each([
  {
    failure: 'a service that is down',
    text: UNREACHABLE_TEXT,
    shot: 'down',
    fail: () => gate().shut(),
    recover: () => gate().open(),
  },
  {
    failure: 'a service that answers 500',
    text: TROUBLE_TEXT,
    shot: '500',
    fail: () =>
      suite.standin.control.fault({ method: 'GET', path: LIST_PATH, status: 500 }).then(() => {}),
    recover: () => suite.standin.control.clearFaults(),
  },
])(
  'says plainly $failure, and shows the list by itself once it is back',
  async ({ failure, text, shot, fail, recover }) => {
    await listShown();
    await fail();
    await reloadCountingFocus();
    expect(
      await waitFor(`the message with Retry for ${failure}`, () =>
        alertText().then((t) => t ?? undefined),
      ),
    ).toContain(text);
    await suite.page.shot(`message-${shot}`);

    await suite.standin.control.clearRequests();
    await recover();
    // No click and no focus: the list is asked for again by itself.
    await listShown();
    expect(await alertText()).toBeNull();
    expect(await suite.page.inPage<number>('return window.__focusEvents;')).toBe(0);
    await suite.page.shot(`back-${shot}`);
    expect(await suite.standin.control.requests({ method: 'GET', path: LIST_PATH })).not.toEqual(
      [],
    );
  },
  180_000,
);
