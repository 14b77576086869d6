// The pending list in the real app: an upload the storage refuses shows the storage's own
// message as a sentence (never its JSON reply), with Retry and Delete; Retry sends it once
// storage takes it, and Delete leaves nothing behind (no outbox row, no operation, no audio
// file, no recording without audio on the service). Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { existsSync } from 'node:fs';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };

const suite = signedInApp(USER, { shotPrefix: 'desktop-pending' });
const page = suite.page;

/** Clicks the button labelled `label` in the pending entry of `recordingId`. */
const clickInEntry = (recordingId: string, label: string) =>
  page.inPage(
    `const entry = document.querySelector('li[data-recording-id="' + arguments[0] + '"]');
     const button = entry?.querySelector('button[aria-label="' + arguments[1] + '"]');
     if (!button) throw new Error('no ' + arguments[1] + ' for ' + arguments[0]);
     button.click();`,
    recordingId,
    label,
  );

async function handOffRefused(): Promise<string> {
  const { inPage } = page;
  await suite.standin.control.fault({
    method: 'PUT',
    path: '/storage/*',
    status: 403,
    body: { error: 'AccessDenied', message: 'Request has expired' },
    times: 1,
  });
  const recordingId = await inPage<string>(
    'return window.__TOLVEK_E2E__.outbox.handOff(arguments[0], arguments[1]);',
    64 * 1024,
    USER.uid,
  );
  await waitFor('the failed entry', () =>
    inPage<boolean>(
      `const entry = document.querySelector('li[data-recording-id="' + arguments[0] + '"][data-status="error"]');
       return !!entry?.querySelector('button[aria-label="Retry upload"]')
         && !!entry.querySelector('button[aria-label="Delete recording"]');`,
      recordingId,
    ).then((ok) => ok || undefined),
  );
  return recordingId;
}

it('retries a refused upload, and deletes one without leaving anything behind', async () => {
  const { inPage, showing: textShown, shot, select } = page;
  await waitFor('the test hooks', () =>
    inPage<boolean>('return !!window.__TOLVEK_E2E__?.outbox').then((ok) => ok || undefined),
  );
  await inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); window.location.hash = '#/app';`,
  );
  await textShown('Customer call with Northwind');

  const retried = await handOffRefused();
  const shown = 'The upload failed: Request has expired. Saved locally.';
  await textShown(shown);
  const entryText = await inPage<string>(
    `return document.querySelector('li[data-recording-id="' + arguments[0] + '"]').textContent;`,
    retried,
  );
  expect(entryText).toContain(shown);
  expect(entryText).not.toMatch(/[{}"]/);
  // The row keeps the same sentence, so the list reads the same after a restart.
  expect(await select(`SELECT last_error FROM local_recordings WHERE id = '${retried}'`)).toEqual([
    { last_error: 'The upload failed: Request has expired.' },
  ]);
  await shot('failed');
  await clickInEntry(retried, 'Retry upload');
  await textShown('Retrying upload...');
  // On its way again at once, without waiting for the outbox's next read.
  await waitFor(
    'the entry to leave the failed state',
    () =>
      inPage<boolean>(
        `return !document.querySelector('li[data-recording-id="' + arguments[0] + '"][data-status="error"]');`,
        retried,
      ).then((ok) => ok || undefined),
    3_000,
  );
  await waitFor('the retried upload', async () => {
    const puts = await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
    return puts.some((put) => put.status === 200 && put.path.includes(retried)) || undefined;
  });

  const deleted = await handOffRefused();
  const [row] = await select<{ local_audio_path: string }>(
    `SELECT local_audio_path FROM local_recordings WHERE id = '${deleted}'`,
  );
  expect(existsSync(row.local_audio_path)).toBe(true);
  await clickInEntry(deleted, 'Delete recording');
  await textShown('Recording deleted');
  await shot('deleted');

  expect(await select(`SELECT id FROM local_recordings WHERE id = '${deleted}'`)).toEqual([]);
  expect(await select(`SELECT id FROM upload_queue WHERE recording_id = '${deleted}'`)).toEqual([]);
  expect(existsSync(row.local_audio_path)).toBe(false);
  const onService =
    await suite.standin.control.fixture<Record<string, { id: string }[]>>('recordings');
  expect(onService[USER.uid]?.map((recording) => recording.id)).not.toContain(deleted);
  expect(onService[USER.uid]?.map((recording) => recording.id)).toContain(retried);
}, 180_000);

it("shows an organisation owner's refused upload with Retry, and sends it again", async () => {
  const { inPage, showing: textShown, shot } = page;
  const organizations =
    await suite.standin.control.fixture<Record<string, { organization: { role: string } }>>(
      'organizations',
    );
  organizations[USER.uid].organization.role = 'owner';
  await suite.standin.control.setFixture('organizations', organizations);
  await page.reload();
  await waitFor('the test hooks', () =>
    inPage<boolean>('return !!window.__TOLVEK_E2E__?.outbox').then((ok) => ok || undefined),
  );
  await textShown('Filters (');

  const refused = await handOffRefused();
  await textShown('The upload failed: Request has expired. Saved locally.');
  await shot('owner-failed');
  await clickInEntry(refused, 'Retry upload');
  await textShown('Retrying upload...');
  await waitFor('the retried upload', async () => {
    const puts = await suite.standin.control.requests({ method: 'PUT', prefix: '/storage/' });
    return puts.some((put) => put.status === 200 && put.path.includes(refused)) || undefined;
  });
}, 180_000);
