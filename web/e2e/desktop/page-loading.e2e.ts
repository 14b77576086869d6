// Pages that load their code on first use, in the real app against the stand-in: the
// library comes up without the code of the other pages, and each page the sidebar or a
// row opens then loads and shows without an error. Screenshots go to
// TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { pageScript } from './support/page-script.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const shots = process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');
// Code of pages the library does not show: none of it may be fetched before they open.
const LATER_PAGES = /\/(SettingsScreen|AskTolvekTab|TasksTab|RecordingWorkspacePage)-[^/]*\.js$/;

let served: SignedInInterface;
let app: DesktopApp | undefined;
const { inPage, present, showing, click } = pageScript(() => app!.session);

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  served = await serveSignedInInterface(USER);
  app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
  });
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
});

async function shot(name: string) {
  await new Promise((resolve) => setTimeout(resolve, 500));
  writeFileSync(join(shots, `desktop-page-loading-${name}.png`), await app!.session.screenshot());
}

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
  await waitFor('the page', () =>
    inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
  );
  await inPage(`localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`);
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
