// Ada, then Ben, on one desk, in the real app with the identity provider's own library
// against the stand-in: rows kept before owners were recorded, a Log Out while an
// upload registers its recording or a summary edit waits for the service, and a Log Out
// whose wipe finds the database held by another writer. Nothing of Ada's shows
// to Ben or leaves under his token, and her recording reaches the service once, by itself,
// when she is back. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { expect, it } from 'vitest';
import type { LoggedRequest } from '../../../standin/src/request-log.ts';
import { waitFor } from './desktop-app.ts';
import { holdDatabaseWrites } from './support/database-writes.ts';
import { signedOutApp } from './support/signed-out-app.ts';
import { summaryEditor } from './support/summary-editor.ts';

const ADA = 'user-ada';
const BEN = 'user-ben';
const BEN_TITLE = 'Customer call with Northwind';
const ADA_TITLE = 'Quarterly planning with the product team';
const ADA_CHAT = 'Q3 roadmap decisions';
const WIPE_FAILED = "Couldn't remove the previous account's data from this computer";
// A wipe's attempts each wait out the host's busy wait (seconds) before they fail; a Log
// Out's and then a sign-in's wipe may both be waited for.
const WIPE_WAIT_MS = 90_000;
const OLD_TITLE = 'Board review kept by an older version';
const OLD_CHAT = 'Budget questions kept by an older version';
const OWNER_KEY = 'tolvek-local-data-owner';
// Ada's recording with a summary, and what she adds to it while the service refuses edits.
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const ADA_EDIT = 'Kept for Ada through the sign-out';
const ENTER = '\uE007';
// Long enough for a local copy, were one read, to show before the service's answer.
const LATE_MS = 4_000;

const suite = signedOutApp('desktop-user-change');
const { page, logOut } = suite;
const { inPage, until, present, showing, clickButton, select, openPastOnboarding, reload, shot } =
  page;
const editor = summaryEditor(page);

const pageText = () => inPage<string>('return document.body.innerText');
const execute = (query: string) =>
  inPage(
    `const invoke = window.__TOLVEK__.invoke;
     const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
     await invoke('plugin:sql|execute', { db, query: arguments[0], values: [] });`,
    query,
  );
const rowCount = async (table: string) =>
  (await select<{ n: number }>(`SELECT count(*) AS n FROM ${table}`))[0].n;

/** The user a request's bearer token names (the stand-in's tokens are unsigned JWTs). */
function bearerUid(request: LoggedRequest): string | undefined {
  const token = request.headers.authorization?.replace(/^Bearer /, '');
  const claims = token?.split('.')[1];
  if (!claims) return undefined;
  const parsed = JSON.parse(Buffer.from(claims, 'base64url').toString()) as {
    user_id?: string;
    sub?: string;
  };
  return parsed.user_id ?? parsed.sub;
}

const requestsOf = async (uid: string) =>
  (await suite.running.standin.control.requests()).filter((request) => bearerUid(request) === uid);

it('wipes rows kept before owners were recorded before the next user sees them', async () => {
  await present('[data-page="login"]');
  // What an older version left: a list and a conversation, and no record of whose.
  await execute(`INSERT INTO recordings (id, title) VALUES ('old-1', '${OLD_TITLE}')`);
  await execute(
    `INSERT INTO ask_tolvek_sessions (id, title, created_at, updated_at) VALUES ('old-chat', '${OLD_CHAT}', '2026-01-01T10:00:00Z', '2026-01-01T10:00:00Z')`,
  );
  await inPage('localStorage.removeItem(arguments[0])', OWNER_KEY);
  await reload();

  const { control } = suite.running.standin;
  await control.fault({ method: 'GET', path: '/api/v1/recordings', delayMs: LATE_MS, times: 1 });
  await suite.running.signIn(page, BEN);
  await openPastOnboarding('#/app');
  await present('[aria-label="Loading recordings"]');
  expect(await pageText()).not.toContain(OLD_TITLE);
  await shot('ben-library-waiting');
  await showing(BEN_TITLE);
  expect(await pageText()).not.toContain(OLD_TITLE);
  expect(await select('SELECT id FROM recordings WHERE id = $1', 'old-1')).toEqual([]);
  expect(await rowCount('ask_tolvek_sessions')).toBe(0);
  await shot('ben-library');
  await logOut();
}, 300_000);

it('keeps an upload cut short by Log Out for its maker, and sends it once when she is back', async () => {
  const { control } = suite.running.standin;
  await suite.running.signIn(page, ADA);
  await openPastOnboarding('#/app');
  // The service takes its time to register the recording.
  await control.fault({ method: 'POST', path: '/api/v1/recordings', hold: true });
  await control.clearRequests();
  const recordingId = await inPage<string>(
    'return window.__TOLVEK_E2E__.outbox.handOff(arguments[0], arguments[1]);',
    64 * 1024,
    ADA,
  );
  await waitFor(
    'the create call',
    async () =>
      (await control.requests({ method: 'POST', path: '/api/v1/recordings' })).length > 0 ||
      undefined,
  );
  await logOut();
  await suite.running.signIn(page, BEN);
  await openPastOnboarding('#/app');
  await showing(BEN_TITLE);
  await control.clearFaults();
  // Answered for Ada (or given up by the app, had the sign-in taken longer than a call
  // may): her operation goes back to waiting for her, untouched.
  await waitFor('the operation to wait for Ada', async () => {
    const [row] = await select<{ status: string }>('SELECT status FROM upload_queue');
    return row?.status === 'pending' ? row : undefined;
  });
  expect(await select('SELECT retry_count, last_error FROM upload_queue')).toEqual([
    { retry_count: 0, last_error: null },
  ]);
  expect(await pageText()).not.toContain('Conversation on Jun 13th');
  const asBen = await requestsOf(BEN);
  expect(asBen.filter((request) => request.path.includes(recordingId))).toEqual([]);
  expect(asBen.filter((request) => request.path.startsWith('/api/v1/storage/'))).toEqual([]);
  await shot('ben-while-ada-waits');
  await logOut();

  await suite.running.signIn(page, ADA);
  await waitFor(
    'the outbox to empty',
    async () => ((await rowCount('upload_queue')) === 0 ? true : undefined),
    120_000,
  );
  const creates = await control.requests({ method: 'POST', path: '/api/v1/recordings' });
  expect(creates.map((request) => bearerUid(request))).toEqual([ADA, ADA]);
  const kept = await control.fixture<Record<string, { id: string }[]>>('recordings');
  expect(kept[ADA]?.filter((recording) => recording.id === recordingId)).toHaveLength(1);
  const puts = await control.requests({ method: 'PUT', prefix: '/storage/' });
  expect(puts.map((put) => [put.path, put.status])).toEqual([
    [`/storage/${ADA}/recordings/${recordingId}.wav`, 200],
  ]);
  expect((await requestsOf(BEN)).filter((r) => r.path.includes(recordingId))).toEqual([]);
  await openPastOnboarding('#/app');
  await shot('ada-back');
}, 420_000);

it("keeps Ada's summary edit the service had not taken through Log Out, for her alone, and saves it when she is back", async () => {
  const { control } = suite.running.standin;
  await adaSignedIn();
  await control.fault({ method: 'PATCH', path: '/api/v1/summarize/*', status: 503 });
  await editor.openAtEnd(PLANNING, 'Two engineers');
  await suite.running.app.session.typeInto('.summary-editor .tiptap', `${ENTER}${ADA_EDIT}`);
  await waitFor('the edit kept here', async () =>
    (await rowCount('unsynced_summary_edits')) > 0 ? true : undefined,
  );
  await logOut();
  await until('the wipe done', `return localStorage.getItem(${JSON.stringify(OWNER_KEY)}) === ''`);
  expect(await select('SELECT user_id FROM unsynced_summary_edits')).toEqual([{ user_id: ADA }]);

  await suite.running.signIn(page, BEN);
  await openPastOnboarding('#/app');
  await showing(BEN_TITLE);
  await control.clearFaults();
  await control.clearRequests();
  expect(await pageText()).not.toContain(ADA_EDIT);
  await logOut();

  await suite.running.signIn(page, ADA);
  await openPastOnboarding(`#/app/recordings/${PLANNING}`);
  const saved = await waitFor('the kept edit saved', async () => {
    const patches = await control.requests({ method: 'PATCH' });
    const sent = patches.filter((request) => JSON.stringify(request.body ?? '').includes(ADA_EDIT));
    return sent.length > 0 ? sent : undefined;
  });
  expect(saved.map((request) => bearerUid(request))).toEqual(saved.map(() => ADA));
  expect(await requestsOf(BEN)).toEqual([]);
  await waitFor('the local row dropped', async () =>
    (await rowCount('unsynced_summary_edits')) === 0 ? true : undefined,
  );
  await until(
    'her edit in the summary',
    `return !!document.querySelector('.summary-editor .tiptap')?.textContent.includes(arguments[0])`,
    ADA_EDIT,
  );
  await shot('ada-edit-saved');
}, 420_000);

/** Ada signed in, unless she still is. */
async function adaSignedIn() {
  await until(
    'the sign-in page or a signed-in page',
    `return !!document.querySelector('[data-page="login"]') || /^#\\/(app|onboarding)/.test(location.hash)`,
  );
  if (await inPage<boolean>('return document.querySelector(\'[data-page="login"]\') !== null'))
    await suite.running.signIn(page, ADA);
}

/** Ada signed in (unless she still is), with her list and conversations seen and so kept here. */
async function keepAdasData() {
  await adaSignedIn();
  expect(await inPage('return localStorage.getItem(arguments[0])', OWNER_KEY)).toBe(ADA);
  await openPastOnboarding('#/app');
  await showing(ADA_TITLE);
  await openPastOnboarding('#/app/ask');
  await showing(ADA_CHAT);
  await waitFor("Ada's rows kept", async () =>
    (await rowCount('recordings')) > 0 && (await rowCount('ask_tolvek_sessions')) > 0
      ? true
      : undefined,
  );
}

/** Clicks Log Out with the database held by another writer; the answer lets it go. */
async function logOutWhileHeld(): Promise<() => void> {
  await openPastOnboarding('#/app/settings');
  await showing('Log Out');
  await inPage(
    `window.__wipeWarnings = [];
     const warn = console.warn.bind(console);
     console.warn = (...args) => {
       window.__wipeWarnings.push(args.map(String).join(' '));
       warn(...args);
     };`,
  );
  const release = holdDatabaseWrites(suite.running.app.home);
  await clickButton('Log Out');
  return release;
}

const wipeFailures = async () =>
  (await inPage<string[]>('return window.__wipeWarnings')).filter((line) =>
    line.startsWith('Failed to clear local data'),
  ).length;

/** Ben's library and Ask page, with nothing of Ada's on either or in the tables. */
async function expectBensOwn(name: string) {
  await openPastOnboarding('#/app');
  await showing(BEN_TITLE);
  expect(await pageText()).not.toContain(ADA_TITLE);
  await shot(`${name}-library`);
  await openPastOnboarding('#/app/ask');
  await until(
    'the Ask page',
    'return document.querySelector(\'textarea[aria-label="Message Tolvek"]\') !== null',
  );
  expect(await pageText()).not.toContain(ADA_CHAT);
  expect(await select('SELECT id FROM recordings WHERE title = $1', ADA_TITLE)).toEqual([]);
  expect(await select('SELECT id FROM ask_tolvek_sessions WHERE title = $1', ADA_CHAT)).toEqual([]);
  await shot(`${name}-ask`);
}

it('lets Ben in only after a Log Out wipe held up by another writer went through', async () => {
  await keepAdasData();
  const release = await logOutWhileHeld();
  // Let go once an attempt has failed: the next one empties the tables.
  await waitFor('a failed attempt', async () => ((await wipeFailures()) > 0 ? true : undefined));
  release();
  await present('[data-page="login"]', WIPE_WAIT_MS);
  // Ada's screens go first; her wipe goes on behind the sign-in page until it went through.
  await until('the wipe done', `return localStorage.getItem(${JSON.stringify(OWNER_KEY)}) === ''`);
  expect([await rowCount('recordings'), await rowCount('ask_tolvek_sessions')]).toEqual([0, 0]);
  await shot('logged-out-after-retry');

  await suite.running.signIn(page, BEN);
  await expectBensOwn('ben-after-held-wipe');
  await logOut();
}, 420_000);

it('signs nobody in while the wipe keeps failing, and lets Ben in on Retry once it can', async () => {
  await keepAdasData();
  const release = await logOutWhileHeld();
  try {
    await present('[data-page="login"]', WIPE_WAIT_MS);
    expect(await inPage('return localStorage.getItem(arguments[0])', OWNER_KEY)).toBe(ADA);
    // Ben signs in on the sign-in page while Ada's wipe is still being tried.
    await suite.running.sendSignInLink(page, BEN);
    await showing(WIPE_FAILED, WIPE_WAIT_MS);
    await showing('Retry');
    // The browser sign-in is over: its buttons are back.
    expect(
      await inPage(
        `return [...document.querySelectorAll('button')]
           .find((button) => button.textContent.includes('Continue with Google')).disabled`,
      ),
    ).toBe(false);
    expect(await inPage('return location.hash')).toBe('#/login');
    expect(await rowCount('recordings')).toBeGreaterThan(0);
    await shot('wipe-failed-retry');
  } finally {
    release();
  }
  await clickButton('Retry');
  await until(
    'Ben signed in',
    'return !document.querySelector(\'[data-page="login"]\') && location.hash !== "#/login"',
  );
  expect(await inPage('return localStorage.getItem(arguments[0])', OWNER_KEY)).toBe(BEN);
  await expectBensOwn('ben-after-retry');
}, 420_000);
