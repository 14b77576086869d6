// Settings in the real app against the stand-in: a switch reaches the service, a created
// API key goes to the system clipboard through the host, and Log Out empties the local
// database. Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { RunningStandin } from '../../../standin/src/harness.ts';
import { serveSignedInInterface, type SignedInInterface } from '../support/dev-address.ts';
import { DesktopApp, waitFor } from './desktop-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const shots = process.env['TOLVEK_SCREENSHOT_DIR'] ?? join(tmpdir(), 'tolvek-screenshots');

let served: SignedInInterface;
let standin: RunningStandin;
let app: DesktopApp | undefined;

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  served = await serveSignedInInterface(USER);
  standin = served.standin;
  // The scripted system grants the microphone, so the settings are reached without onboarding.
  app = await DesktopApp.start({
    TOLVEK_DEV_SERVER: '1',
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
  });
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
});

async function inPage<T>(script: string, ...args: unknown[]): Promise<T> {
  const text = await app!.session.executeAsync<string>(
    `const done = arguments[arguments.length - 1];
     (async (...args) => { ${script} })(...Array.from(arguments).slice(0, -1)).then(
       (value) => done(JSON.stringify({ value })),
       (error) => done(JSON.stringify({ error: String(error) })));`,
    ...args,
  );
  const outcome = JSON.parse(text) as { value?: T; error?: string };
  if (outcome.error !== undefined) throw new Error(outcome.error);
  return outcome.value as T;
}

const present = (selector: string) =>
  waitFor(selector, () =>
    inPage<boolean>('return !!document.querySelector(arguments[0])', selector).then(
      (ok) => ok || undefined,
    ),
  );

const click = (label: string) =>
  inPage(
    `const target = [...document.querySelectorAll('button')].find(
       (b) => b.getAttribute('aria-label') === arguments[0] || b.textContent.trim() === arguments[0]);
     if (!target) throw new Error('no button ' + arguments[0]);
     target.click();`,
    label,
  );

async function shot(name: string) {
  await new Promise((resolve) => setTimeout(resolve, 400));
  writeFileSync(join(shots, `desktop-settings-${name}.png`), await app!.session.screenshot());
}

const tableCount = (table: string) =>
  inPage<number>(
    `const invoke = window.__TOLVEK__.invoke;
     const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
     const [row] = await invoke('plugin:sql|select', { db, query: 'SELECT count(*) AS n FROM ' + arguments[0] });
     return row.n;`,
    table,
  );

it('changes a setting, copies a new API key through the host and signs out with the local tables empty', async () => {
  await waitFor('the page', () =>
    inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
  );
  await inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); window.location.hash = '#/app/settings/summary';`,
  );
  await present('[data-section="summary"]').catch(async (cause: unknown) => {
    const where = await inPage<string>(
      'return location.href + " | " + document.body.innerText.slice(0, 300)',
    );
    throw new Error(`${String(cause)} at ${where}`);
  });
  await waitFor('the settings', () =>
    inPage<boolean>('return document.body.textContent.includes("Meeting note")').then(
      (ok) => ok || undefined,
    ),
  );
  await shot('summary');

  await click('Auto Transcript');
  const patched = await waitFor('the PATCH', async () => {
    const [request] = await standin.control.requests({
      method: 'PATCH',
      path: '/api/v1/settings/autoTranscription',
    });
    return request;
  });
  expect(patched.body).toEqual({ value: false });

  await inPage(`window.location.hash = '#/app/settings/api-keys';`);
  await present('[data-section="api-keys"]');
  await click('Create Key');
  await inPage(
    `const field = document.querySelector('input[placeholder="My Integration"]');
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, 'Desktop test');
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
  );
  await inPage(`document.querySelector('[role="dialog"] button[type="submit"]').click();`);
  const secret = await waitFor('the created key', () =>
    inPage<string | null>(
      'return document.querySelector("[role=dialog] code")?.textContent ?? null',
    ).then((text) => text || undefined),
  );
  await shot('api-key');
  await click('Copy key');
  const copied = await waitFor('the clipboard', () =>
    inPage<string>("return window.__TOLVEK__.invoke('plugin:clipboard|read_text')").then((text) =>
      text === secret ? text : undefined,
    ),
  );
  expect(copied).toBe(secret);
  await click('Done');

  await inPage(
    `const invoke = window.__TOLVEK__.invoke;
     const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
     await invoke('plugin:sql|execute', { db, query: "INSERT INTO recordings (id, title) VALUES ('rec-left', 'Left behind')", values: [] });`,
  );
  expect(await tableCount('recordings')).toBe(1);
  await click('Log Out');
  await present('[data-page="login"]');
  await waitFor('the sign-out message', () =>
    inPage<boolean>('return document.body.textContent.includes("Signed out successfully")').then(
      (ok) => ok || undefined,
    ),
  );
  expect(await tableCount('recordings')).toBe(0);
  await shot('signed-out');
});
