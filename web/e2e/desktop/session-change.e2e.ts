// Ada then Ben on one desk, through the real app with the identity provider's own library
// against the stand-in: what Ada had in memory when her session ended (an import the
// service would not register yet, a search) shows nothing to Ben and sends nothing under
// his token, and her import reaches the service once, by itself, when she is back.
// Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import type { LoggedRequest } from '../../../standin/src/request-log.ts';
import { silentWav } from '../support/wav.ts';
import { waitFor } from './desktop-app.ts';
import { importThroughChooser } from './support/import-dialog.ts';
import { signedOutApp } from './support/signed-out-app.ts';

const ADA_TITLE = 'Quarterly planning with the product team';
const BEN_TITLE = 'Customer call with Northwind';
// The worker tries a refused registration again after a minute; the test waits for it.
const RETRY_WAIT_MS = 240_000;

const suite = signedOutApp('desktop-session-change');
const { page, logOut } = suite;
const { inPage, until, present, showing, openPastOnboarding, shot } = page;

const pageText = () => inPage<string>('return document.body.innerText');

/** Whose identity token a request carried (the stand-in's tokens are unsigned JWTs). */
function tokenOwner(request: LoggedRequest): string | null {
  const token = /^Bearer (.+)$/.exec(request.headers['authorization'] ?? '')?.[1];
  if (!token) return null;
  const claims = JSON.parse(Buffer.from(token.split('.')[1] ?? '', 'base64url').toString()) as {
    sub?: string;
  };
  return claims.sub ?? null;
}

/** Every request to the service's API or storage made under `uid`'s token. */
async function sentAs(uid: string) {
  const all = await suite.running.standin.control.requests({});
  return all.filter(
    (request) =>
      (request.path.startsWith('/api/') || request.path.startsWith('/storage/')) &&
      tokenOwner(request) === uid,
  );
}

async function signInToLibrary(uid: string, title: string) {
  await suite.running.signIn(page, uid);
  await openPastOnboarding('#/app');
  await showing(title);
}

/** The service ends the session: the next request is turned away and so is the refresh. */
async function serviceEndsSession() {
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
}

const endings = [
  { ending: 'Log Out', name: 'Handover notes', end: logOut },
  { ending: 'a session the service ended', name: 'Budget review', end: serviceEndsSession },
];

it.each(endings)(
  "keeps an import in flight at $ending Ada's alone, and sends it once when she is back",
  async ({ name, end }) => {
    const { control } = suite.running.standin;
    const title = `Imported: ${name.replace(/\b\w/g, (c) => c.toUpperCase())}`;
    await signInToLibrary('user-ada', ADA_TITLE);

    // The service will not register the import for now.
    await control.fault({ method: 'POST', path: '/api/v1/recordings', status: 503, times: 1 });
    const file = join(suite.running.app.home, `${name}.wav`);
    writeFileSync(file, silentWav(3));
    await importThroughChooser(page, file);
    await showing(title);
    await waitFor('the refused registration', async () =>
      (await control.requests({ method: 'POST', path: '/api/v1/recordings' })).some(
        (request) => request.status === 503,
      )
        ? true
        : undefined,
    );
    await shot(`${name}-ada-importing`);

    await end();
    await control.clearFaults();
    expect(await pageText()).not.toContain(title);
    expect(await pageText()).not.toContain('uploading in background');
    await shot(`${name}-signed-out`);

    await control.clearRequests();
    await signInToLibrary('user-ben', BEN_TITLE);
    await shot(`${name}-ben-library`);
    expect(await pageText()).not.toContain(title);
    expect(await pageText()).not.toContain(ADA_TITLE);
    // Ben's session is under way (his list came), and nothing of Ada's went under his token.
    const bens = await sentAs('user-ben');
    expect(bens.length).toBeGreaterThan(0);
    const adas = bens.filter(
      (request) =>
        (request.method === 'POST' && request.path === '/api/v1/recordings') ||
        request.path.startsWith('/storage/') ||
        JSON.stringify(request.body ?? '').includes(name),
    );
    expect(adas).toEqual([]);

    await logOut();
    await signInToLibrary('user-ada', ADA_TITLE);
    await showing(title);
    await shot(`${name}-ada-back`);
    const created = await waitFor(
      'the registration under Ada',
      async () => {
        const posts = await control.requests({ method: 'POST', path: '/api/v1/recordings' });
        const done = posts.filter((post) => (post.status ?? 0) < 300 && post.status !== undefined);
        return done.length > 0 ? done : undefined;
      },
      RETRY_WAIT_MS,
    );
    expect(created).toHaveLength(1);
    expect(tokenOwner(created[0])).toBe('user-ada');
    expect(created[0].body).toMatchObject({ title });
    const recordingId = (created[0].body as { recording_id: string }).recording_id;
    const stored = await waitFor('the audio under Ada', async () => {
      const puts = await control.requests({ method: 'PUT', prefix: '/storage/' });
      const done = puts.filter((put) => put.status === 200);
      return done.length > 0 ? done : undefined;
    });
    expect(stored.map((put) => put.path)).toEqual([
      `/storage/user-ada/recordings/${recordingId}.wav`,
    ]);
    await logOut();
  },
  600_000,
);

it("leaves nothing of Ada's search to Ben and sends none of it under his token", async () => {
  const { control } = suite.running.standin;
  const words = 'roadmap decisions';
  await signInToLibrary('user-ada', ADA_TITLE);
  await inPage(
    `const field = document.querySelector('input[aria-label="Search Summaries"]');
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
     set.call(field, arguments[0]);
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
    words,
  );
  await waitFor("Ada's search", async () =>
    (await control.requests({ method: 'GET', path: '/api/v1/search' })).some(
      (request) => request.query['q'] === words,
    )
      ? true
      : undefined,
  );
  await shot('search-ada');

  await logOut();
  await control.clearRequests();
  await suite.running.signIn(page, 'user-ben');
  await openPastOnboarding('#/app');
  await present('input[aria-label="Search Summaries"]');
  await showing(BEN_TITLE);
  await shot('search-ben');
  expect(
    await inPage<string>(
      'return document.querySelector(\'input[aria-label="Search Summaries"]\').value',
    ),
  ).toBe('');
  expect(await pageText()).not.toContain(words);
  const searches = (await sentAs('user-ben')).filter(
    (request) => request.path === '/api/v1/search',
  );
  expect(searches).toEqual([]);
  await until('Ben still on his library', 'return location.hash === "#/app"');
}, 420_000);
