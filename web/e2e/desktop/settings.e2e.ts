// Settings in the real app against the stand-in: a switch reaches the service, a created
// API key goes to the system clipboard through the host, and Log Out empties the local
// database. Screenshots go to TOLVEK_SCREENSHOT_DIR (a temporary folder by default).
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

const suite = signedInApp(USER, { shotPrefix: 'desktop-settings' });

const { inPage, until, present, clickButton: click, select, shot } = suite.page;

const tableCount = async (table: string) =>
  (await select<{ n: number }>(`SELECT count(*) AS n FROM ${table}`))[0].n;

it('changes a setting, copies a new API key through the host and signs out with the local tables empty', async () => {
  await until('the page', 'return document.readyState === "complete"');
  await inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); window.location.hash = '#/app/settings/summary';`,
  );
  await present('[data-section="summary"]').catch(async (cause: unknown) => {
    const where = await inPage<string>(
      'return location.href + " | " + document.body.innerText.slice(0, 300)',
    );
    throw new Error(`${String(cause)} at ${where}`);
  });
  await until('the settings', 'return document.body.textContent.includes("Meeting note")');
  await shot('summary');

  await click('Auto Transcript');
  const patched = await waitFor('the PATCH', async () => {
    const [request] = await suite.standin.control.requests({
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
  await until(
    'the sign-out message',
    'return document.body.textContent.includes("Signed out successfully")',
  );
  expect(await tableCount('recordings')).toBe(0);
  await shot('signed-out');
});
