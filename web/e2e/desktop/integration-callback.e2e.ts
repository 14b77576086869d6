// Connecting a task-manager service in the real app: "Connect" opens the service's
// authorisation page in the system browser (a recorder of the addresses here), and the
// code comes back as a link that a second launch of the app hands over, as the system
// does. Only the link of the pending connect, with its own state, connects, and only once.
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { screenshotDir as shots } from './support/page-script.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

let bin: string;

beforeAll(() => {
  bin = mkdtempSync(join(tmpdir(), 'tolvek-browser-'));
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${bin}/opened'\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  mkdirSync(shots, { recursive: true });
});

afterAll(() => {
  if (bin) rmSync(bin, { recursive: true, force: true });
});

// Registered after the browser recorder, so the app stops before the recorder goes.
const suite = signedInApp(USER, { startApp: false });

const todoistCard = (running: DesktopApp) =>
  running.session.execute<string | null>(
    `return document.querySelector('article[aria-label="Todoist"]')?.textContent ?? null;`,
  );
const exchanges = () =>
  suite.standin.control.requests({
    method: 'POST',
    path: '/api/v2/integrations/todoist/exchange-code',
  });

it('connects with the link of the pending connect once, and ignores a link with another state', async () => {
  suite.app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted', accessibility: true } }),
    PATH: `${bin}:${process.env['PATH'] ?? ''}`,
  });
  const running = suite.app;
  // Asked again until it holds: the app may still settle on its first page after the start.
  await waitFor('the Todoist card', async () => {
    await running.session.execute(
      `localStorage.setItem('hasCompletedOnboarding', 'true');
       if (location.hash !== '#/app/settings/integrations') location.hash = '#/app/settings/integrations';`,
    );
    return (await todoistCard(running))?.includes('Connect') ? true : undefined;
  });

  await running.session.execute(
    `[...document.querySelectorAll('article[aria-label="Todoist"] button')].find((b) => b.textContent.includes('Connect')).click();`,
  );
  // The recorder may have made its file without having written the line yet.
  const opened = await waitFor('the system browser', () => {
    const line = existsSync(join(bin, 'opened')) ? readFileSync(join(bin, 'opened'), 'utf8') : '';
    return Promise.resolve(line.endsWith('\n') ? line.trim() : undefined);
  });
  // The user approves on the service's page, which sends the code back.
  const answer = await fetch(opened, { redirect: 'manual' });
  const back = new URL(answer.headers.get('location') ?? '');
  const code = back.searchParams.get('code')!;
  const state = back.searchParams.get('state')!;
  expect(code).toBeTruthy();

  const forged = `tolvek://integration-callback?code=${code}&state=${encodeURIComponent(`${state.split('.')[0]}.other`)}`;
  expect(await suite.app.launchAgain([forged])).toBe(0);
  await sleep(1_500);
  expect(await exchanges()).toEqual([]);

  const link = `tolvek://integration-callback?${new URLSearchParams({ code, state }).toString()}`;
  expect(await suite.app.launchAgain([link])).toBe(0);
  await waitFor('the Todoist connection', async () =>
    (await todoistCard(running))?.includes('Connected') ? true : undefined,
  );
  await sleep(800);
  writeFileSync(
    join(shots, 'desktop-integration-connected.png'),
    await running.session.screenshot(),
  );

  expect(await suite.app.launchAgain([link])).toBe(0);
  await sleep(1_500);
  const sent = await exchanges();
  expect(sent.map((request) => request.body)).toEqual([
    { code, state, redirect_uri: back.origin + back.pathname },
  ]);
});
