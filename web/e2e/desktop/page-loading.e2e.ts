// Pages that load their code on first use, in the real app against the stand-in: the
// library comes up without the code of the other pages, and each page the sidebar or a
// row opens then loads and shows without an error. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
// Code of pages the library does not show: none of it may be fetched before they open.
const LATER_PAGES = /\/(SettingsScreen|AskTolvekTab|TasksTab|RecordingWorkspacePage)-[^/]*\.js$/;

const suite = signedInApp(USER, { shotPrefix: 'desktop-page-loading' });
const { inPage, present, showing, click, openPastOnboarding, shot } = suite.page;

const scriptsFetched = () =>
  inPage<string[]>(
    `return performance.getEntriesByType('resource').map((entry) => entry.name)
       .filter((name) => name.endsWith('.js'));`,
  );

/** Waits for the page `name` to be on screen, then checks it is not the error view. */
async function onPage(name: string) {
  await present(`[data-page="${name}"]`, 20_000);
  const text = await inPage<string>('return document.body.innerText');
  expect(text).not.toContain('Something went wrong');
}

it('starts on the library without the other pages, then loads each page as it opens', async () => {
  await openPastOnboarding('#/app');
  await showing('Quarterly planning with the product team');
  await onPage('app-home');
  const atStart = await scriptsFetched();
  expect(atStart.length).toBeGreaterThan(0);
  expect(atStart.filter((name) => LATER_PAGES.test(name))).toEqual([]);
  await shot('library');

  await click('Ask Tolvek');
  await onPage('app-ask');
  await shot('ask');

  await click('Actions');
  await onPage('app-tasks');
  await shot('actions');

  await inPage(`location.hash = '#/app/settings';`);
  await onPage('app-settings');
  await showing('Overview');
  await shot('settings');

  await inPage(`location.hash = '#/app';`);
  await showing('Quarterly planning with the product team');
  await inPage(
    `[...document.querySelectorAll('[role="row"]')]
       .find((row) => row.textContent.includes('Quarterly planning with the product team')).click();`,
  );
  await present(`[data-recording-id="${PLANNING}"]`, 20_000);
  await showing('Previous meetings in this series');
  expect(await inPage<string>('return document.body.innerText')).not.toContain(
    'Something went wrong',
  );
  await shot('workspace');

  const loaded = (await scriptsFetched()).filter((name) => LATER_PAGES.test(name));
  expect(loaded.map((name) => name.replace(/^.*\/([A-Za-z]+)-[^/]*$/, '$1')).sort()).toEqual([
    'AskTolvekTab',
    'RecordingWorkspacePage',
    'SettingsScreen',
    'TasksTab',
  ]);
}, 300_000);

it('hands the analytics calls made at start to the analytics code once it has loaded', async () => {
  // The user is identified as the sign-in state arrives, before the analytics code has
  // loaded; the flags are then asked for that user. (Events themselves are not sent from a
  // browser driven by WebDriver: the analytics code drops them as a bot's.)
  const flags = await waitFor(
    'the flags asked for the signed-in user',
    async () =>
      (await suite.standin.control.requests({ method: 'POST', prefix: '/ingest/flags' }))
        .map(({ body }) => body as { distinct_id?: string; person_properties?: object })
        .find((body) => body.distinct_id === USER.uid),
    30_000,
  );
  expect(flags.person_properties).toMatchObject({ platform: 'desktop', email: USER.email });
}, 60_000);
