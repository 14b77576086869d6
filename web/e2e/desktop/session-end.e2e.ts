// A session the service ends (its token refresh refused) followed by another account's
// sign-in, in the real app with the identity provider's own library against the stand-in:
// the next account finds nothing of the first one's library, recordings, conversations,
// filter or onboarding. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedOutApp } from './support/signed-out-app.ts';

const ADA_RECORDING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const ADA_TITLE = 'Quarterly planning with the product team';
const ADA_CHAT = 'Q3 roadmap decisions';
const ADA_QUESTION = 'What did we decide about the Q3 roadmap?';
const BEN_TITLE = 'Customer call with Northwind';
// Long enough for a local copy, were one read, to show before the service's answer.
const LATE_MS = 4_000;

const suite = signedOutApp('desktop-session-end');
const { page } = suite;
const { inPage, until, present, showing, clickButton, select, openPastOnboarding, shot } = page;

const pageText = () => inPage<string>('return document.body.innerText');
const rowCount = async (table: string) =>
  (await select<{ n: number }>(`SELECT count(*) AS n FROM ${table}`))[0].n;
const kept = async () => ({
  recordings: await rowCount('recordings'),
  recording_details: await rowCount('recording_details'),
  ask_tolvek_sessions: await rowCount('ask_tolvek_sessions'),
  ask_tolvek_messages: await rowCount('ask_tolvek_messages'),
});
const filterLabel = () =>
  inPage<string | null>(
    'return document.querySelector(\'button[title="Filter"]\')?.getAttribute("aria-label") ?? null',
  );

/** Ada's things are seen, then kept here: her list, a recording, a conversation and a filter. */
async function useAdasLibrary() {
  await openPastOnboarding('#/app');
  await showing(ADA_TITLE);
  await openPastOnboarding(`#/app/recordings/${ADA_RECORDING}`);
  await waitFor('the recording kept', async () =>
    (await rowCount('recording_details')) > 0 ? true : undefined,
  );
  await openPastOnboarding('#/app/ask');
  await showing(ADA_CHAT);
  await page.click(ADA_CHAT);
  await showing(ADA_QUESTION);
  await openPastOnboarding('#/app');
  await showing(ADA_TITLE);
  await inPage('document.querySelector(\'button[title="Filter"]\').click()');
  await clickButton('Label', '[role="dialog"]');
  await until(
    'the label Planning',
    `const label = [...document.querySelectorAll('[role="dialog"] label')].find((l) => l.textContent.includes('Planning'));
     if (!label) return false;
     label.click();
     return true;`,
  );
  await waitFor('the filter to show one choice', async () =>
    (await filterLabel()) === 'Filter (1)' ? true : undefined,
  );
  await shot('ada-filtered');
  await inPage("document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }))");
  await waitFor('every store to hold something of Ada', async () =>
    Object.values(await kept()).every((count) => count > 0) ? true : undefined,
  );
}

it('keeps nothing of a session the service ended from the account that signs in next', async () => {
  await suite.running.signIn(page, 'user-ada');
  await useAdasLibrary();

  // The service refuses Ada's session: the next request is turned away and the token
  // refresh it asks for says the session is over.
  const { control } = suite.running.standin;
  await control.fault({
    method: 'POST',
    path: '/securetoken.googleapis.com/v1/token',
    status: 400,
    body: { error: { code: 400, message: 'TOKEN_EXPIRED' } },
  });
  await control.fault({ method: 'GET', path: '/api/v1/*', status: 401, times: 1 });
  await inPage("location.hash = '#/app/tasks'");
  await present('[data-page="login"]');
  await until(
    'the stores emptied',
    'return localStorage.getItem("hasCompletedOnboarding") === null',
  );
  expect(await kept()).toEqual({
    recordings: 0,
    recording_details: 0,
    ask_tolvek_sessions: 0,
    ask_tolvek_messages: 0,
  });
  await shot('ada-session-ended');

  // Ben signs in; his list and conversations come late, so a local copy would show first.
  await control.clearFaults();
  await control.fault({ method: 'GET', path: '/api/v1/recordings', delayMs: LATE_MS, times: 1 });
  await control.fault({
    method: 'GET',
    path: '/api/v1/global-chat/sessions',
    delayMs: LATE_MS,
    times: 1,
  });
  await suite.running.signIn(page, 'user-ben');
  await until('onboarding', 'return location.hash.startsWith("#/onboarding")');
  await shot('ben-onboarding');

  await openPastOnboarding('#/app');
  await present('[aria-label="Loading recordings"]');
  expect(await pageText()).not.toContain(ADA_TITLE);
  expect(await filterLabel()).toBe('Filter');
  await shot('ben-library-waiting');
  await showing(BEN_TITLE);
  expect(await pageText()).not.toContain(ADA_TITLE);
  expect(await filterLabel()).toBe('Filter');
  await shot('ben-library');

  await openPastOnboarding('#/app/ask');
  await until(
    'the conversations asked for',
    'return document.querySelector(\'textarea[aria-label="Message Tolvek"]\') !== null',
  );
  expect(await pageText()).not.toContain(ADA_CHAT);
  await shot('ben-ask-waiting');

  // Ada's conversation and recording by their addresses: the service says no, and nothing
  // of them shows meanwhile.
  const messagesPath = '/api/v1/global-chat/session/chat-roadmap/messages';
  await control.fault({ method: 'GET', path: messagesPath, delayMs: LATE_MS, times: 1 });
  await openPastOnboarding('#/app/ask/c/chat-roadmap');
  expect(await pageText()).not.toContain(ADA_QUESTION);
  await shot('ben-opens-adas-chat');
  await waitFor('the answer about the conversation', async () =>
    (await control.requests({ method: 'GET', path: messagesPath })).some((r) => (r.status ?? 0) > 0)
      ? true
      : undefined,
  );
  expect(await pageText()).not.toContain(ADA_QUESTION);

  const detailPath = `/api/v1/recordings/${ADA_RECORDING}`;
  await control.fault({ method: 'GET', path: detailPath, delayMs: LATE_MS, times: 1 });
  await inPage(`location.hash = '#/app/recordings/${ADA_RECORDING}'`);
  await present('[aria-label="Loading recording"]');
  expect(await pageText()).not.toContain(ADA_TITLE);
  await shot('ben-opens-adas-recording');
  // Not Ben's: the service says so, and the page goes back to his library.
  await waitFor('the answer about the recording', async () =>
    (await control.requests({ method: 'GET', path: detailPath })).some((r) => r.status === 404)
      ? true
      : undefined,
  );
  await until('the library again', 'return location.hash === "#/app"');
  await showing(BEN_TITLE);
  expect(await pageText()).not.toContain(ADA_TITLE);
}, 420_000);
