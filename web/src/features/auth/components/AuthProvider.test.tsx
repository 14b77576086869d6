import { QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { IDBFactory } from 'fake-indexeddb';
import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { IdentityUser } from '../../../lib/identity';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import { createFakeIdentity, identityUser } from '../../../test/fake-identity';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import type { AuthContextValue } from '../../../lib/auth/useAuth';
import { stubMutationHook } from '../../../test/stub-mutation';
import { testQueryClient } from '../../../test/query-client';

const AUTH_URL = 'http://localhost:8787/auth/desktop/authorize?session=s1';

// The SQL plugin answers every statement as done; the wipe's statements are tested on
// the real schema in local-data-wipe.integration.test.ts.
const sqlAnswers: Record<string, unknown> = {
  'plugin:sql|load': 'sqlite:tolvek.db',
  'plugin:sql|execute': [0, 0],
  'plugin:sql|batch': [],
  'plugin:sql|select': [],
};

function desktopHost(launchLinks: string[] | null = null): FakeHost {
  const host = createFakeHost();
  host.invoke.mockImplementation((cmd) => {
    if (cmd === 'plugin:deep-link|get_current') return Promise.resolve(launchLinks);
    return Promise.resolve(sqlAnswers[cmd] ?? null);
  });
  return host;
}

/** Renders AuthProvider fresh (in the desktop when `host` is given) and hands out its value. */
async function renderAuth(
  options: {
    host?: FakeHost;
    user?: IdentityUser | null;
    /** Noted beside each user as they are handed out. */
    snapshot?: () => unknown;
  } = {},
) {
  installHost(options.host);
  const acceptInvite = vi.fn((token: string) =>
    token.startsWith('bad') ? Promise.reject(new Error('gone')) : Promise.resolve({ ok: true }),
  );
  const startDesktopSignIn = vi.fn(() => Promise.resolve(AUTH_URL));
  vi.doMock('../api/accept-invite', () => ({ useAcceptInvite: stubMutationHook(acceptInvite) }));
  // Links to "gone-…" lead nowhere; the others to North Studio.
  vi.doMock('../api/invite-details', () => ({
    inviteDetailsQuery: (token: string) => ({
      queryKey: ['organization', 'invites', token],
      retry: false,
      queryFn: () =>
        token.startsWith('gone')
          ? Promise.reject(new Error('Invitation not found'))
          : Promise.resolve({ organizationId: 'org-north', organizationName: 'North Studio' }),
    }),
  }));
  vi.doMock('../api/desktop-start', () => ({
    useStartDesktopSignIn: stubMutationHook(startDesktopSignIn),
  }));
  const identity = createFakeIdentity(options.user ?? null);
  (await import('../../../lib/identity')).setIdentityProvider(identity.provider);
  const { AuthProvider } = await import('./AuthProvider');
  const { useAuth } = await import('../../../lib/auth/useAuth');
  const { InPageEvents } = await import('../../../lib/in-page-events');
  const auth: { current?: AuthContextValue } = {};
  // Each user as first handed out, with the onboarding flag at that moment.
  const handedOut: unknown[][] = [];
  function Probe() {
    auth.current = useAuth();
    const uid = auth.current.user?.uid;
    if (uid && handedOut.at(-1)?.[0] !== uid)
      handedOut.push([
        uid,
        localStorage.getItem('hasCompletedOnboarding'),
        ...(options.snapshot ? [options.snapshot()] : []),
      ]);
    return null;
  }
  const logouts = vi.fn();
  window.addEventListener(InPageEvents.AUTH_LOGOUT, logouts);
  render(
    <QueryClientProvider client={testQueryClient()}>
      <AuthProvider>
        <Probe />
      </AuthProvider>
    </QueryClientProvider>,
  );
  // A wipe that fails is tried again after pauses of its own.
  await waitFor(() => expect(auth.current?.loading).toBe(false), { timeout: 10_000 });
  const signedInAs = (uid: string | null) =>
    waitFor(() => expect(auth.current?.user?.uid ?? null).toBe(uid), { timeout: 10_000 });
  const cleanup = () => window.removeEventListener(InPageEvents.AUTH_LOGOUT, logouts);
  cleanups.push(cleanup);
  return { auth, identity, logouts, handedOut, acceptInvite, startDesktopSignIn, signedInAs };
}

const cleanups: (() => void)[] = [];
let desktop: DesktopTestHost | undefined;
type Ended = Awaited<ReturnType<typeof renderAuth>>;
const logged = () =>
  [console.log, console.warn, console.error]
    .flatMap((spy) => vi.mocked(spy).mock.calls)
    .map((args) => args.map(String).join(' '))
    .join('\n');

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  sessionStorage.clear();
  window.history.replaceState(null, '', '/login');
  for (const level of ['log', 'warn', 'error'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  for (const cleanup of cleanups.splice(0)) cleanup();
  desktop?.dispose();
  desktop = undefined;
  installHost(undefined);
  vi.doUnmock('../api/accept-invite');
  vi.doUnmock('../api/invite-details');
  vi.doUnmock('../api/desktop-start');
  vi.restoreAllMocks();
});

describe('account session', () => {
  it('wipes once for each session that ends: another user takes over, or the provider reports nobody', async () => {
    const { identity, logouts, signedInAs } = await renderAuth({ user: identityUser('user-ada') });
    await signedInAs('user-ada');
    localStorage.setItem('hasCompletedOnboarding', 'true');

    act(() => identity.report(identityUser('user-ben')));
    await signedInAs('user-ben');
    expect(localStorage.getItem('hasCompletedOnboarding')).toBeNull();
    expect(logouts).toHaveBeenCalledOnce();
    expect(logged()).toContain('Auth: user changed from user-ada to user-ben');

    // The service ends Ben's session (a revoked token, a disabled account): as a sign-out.
    localStorage.setItem('hasCompletedOnboarding', 'true');
    act(() => identity.report(null));
    await signedInAs(null);
    expect(localStorage.getItem('hasCompletedOnboarding')).toBeNull();
    expect(logouts).toHaveBeenCalledTimes(2);

    // Whoever signs in next finds nothing left to wipe.
    localStorage.setItem('hasCompletedOnboarding', 'true');
    act(() => identity.report(identityUser('user-ada')));
    await signedInAs('user-ada');
    expect(localStorage.getItem('hasCompletedOnboarding')).toBe('true');
    expect(logouts).toHaveBeenCalledTimes(2);
  });

  it.each([
    { name: 'a session ended while the app was closed', found: null, kept: false },
    { name: 'another user found at start', found: 'user-ben', kept: false },
    { name: 'the same user found at start', found: 'user-ada', kept: true },
  ])('keeps what Ada left here only for Ada: $name', async ({ found, kept }) => {
    const { localDataOwner, setLocalDataOwner } =
      await import('../../../lib/session/local-data-owner');
    setLocalDataOwner('user-ada');
    localStorage.setItem('hasCompletedOnboarding', 'true');

    const { logouts, handedOut } = await renderAuth({ user: found ? identityUser(found) : null });

    // Ben is handed out only once Ada's flag is gone.
    expect(handedOut).toEqual(found ? [[found, kept ? 'true' : null]] : []);
    expect(localStorage.getItem('hasCompletedOnboarding')).toBe(kept ? 'true' : null);
    expect(logouts).toHaveBeenCalledTimes(kept ? 0 : 1);
    expect(localDataOwner()).toBe(found);
  });

  it("tries a wipe that failed again at the next session that is not the owner's", async () => {
    const { localDataOwner, setLocalDataOwner } =
      await import('../../../lib/session/local-data-owner');
    setLocalDataOwner('user-ada');
    const host = desktopHost();
    const execute = vi.fn(() => Promise.reject(new Error('disk I/O error')));
    const answer = host.invoke.getMockImplementation()!;
    host.invoke.mockImplementation((cmd, args) =>
      cmd === 'plugin:sql|batch' ? execute() : answer(cmd, args),
    );
    const { identity, logouts, signedInAs } = await renderAuth({
      host,
      user: identityUser('user-ada'),
    });
    await signedInAs('user-ada');
    act(() => identity.report(null));
    await signedInAs(null);
    // Ada's screens go before her wipe ends: the disk comes back only once it gave up.
    const { WIPE_RETRY_PAUSES_MS } = await import('../lib/local-data-wipe');
    const attempts = WIPE_RETRY_PAUSES_MS.length + 1;
    await waitFor(() => expect(execute.mock.calls.length).toBe(attempts), { timeout: 10_000 });
    expect(localDataOwner()).toBe('user-ada');

    execute.mockImplementation(() => Promise.resolve([]) as never);
    act(() => identity.report(identityUser('user-ben')));
    await signedInAs('user-ben');
    expect(logouts).toHaveBeenCalledTimes(2);
    expect(localDataOwner()).toBe('user-ben');
  });

  it('wipes the rows kept before owners were recorded before handing anyone out, keeping the outbox and settings', async () => {
    desktop = createDesktopTestHost();
    desktop.sql.db.exec(`
      INSERT INTO recordings (id, title) VALUES ('r1', 'Planning');
      INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 'a', 'b');
      INSERT INTO upload_queue (id, type, recording_id, status, payload_json) VALUES
        ('op-1', 'upload_audio', 'q1', 'pending', '{"userId":"user-ada"}');`);
    localStorage.setItem('hasCompletedOnboarding', 'true');
    const count = (table: string) =>
      desktop!.sql.rows<{ n: number }>(`SELECT count(*) AS n FROM ${table}`)[0]!.n;
    const { handedOut } = await renderAuth({
      host: desktop.host,
      user: identityUser('user-ben'),
      snapshot: () => [count('recordings'), count('ask_tolvek_sessions')],
    });

    expect(handedOut).toEqual([['user-ben', 'true', [0, 0]]]);
    expect(count('upload_queue')).toBe(1);
    const { localDataOwner } = await import('../../../lib/session/local-data-owner');
    expect(localDataOwner()).toBe('user-ben');
  });

  it.each([
    { name: 'fails once', failures: 1 },
    { name: 'keeps failing', failures: 3 },
  ])("hands Ben out only once Ada's data is gone: a wipe that $name", async ({ failures }) => {
    const { localDataOwner, setLocalDataOwner } =
      await import('../../../lib/session/local-data-owner');
    setLocalDataOwner('user-ada');
    const host = desktopHost();
    let refusals = failures;
    const answer = host.invoke.getMockImplementation()!;
    host.invoke.mockImplementation((cmd, args) => {
      if (cmd !== 'plugin:sql|batch' || refusals === 0) return answer(cmd, args);
      refusals -= 1;
      return Promise.reject(new Error('database is locked'));
    });
    const { auth, handedOut, signedInAs } = await renderAuth({
      host,
      user: identityUser('user-ben'),
    });

    if (failures === 1) {
      await signedInAs('user-ben');
      expect(auth.current?.error).toBeNull();
    } else {
      // Nobody is signed in, and the page says why, with a retry.
      const { WIPE_FAILED_TEXT } = await import('../hooks/useSessionUser');
      expect(auth.current?.user).toBeNull();
      expect(auth.current?.error).toBe(WIPE_FAILED_TEXT);
      expect(localDataOwner()).toBe('user-ada');
      expect(handedOut).toEqual([]);
      act(() => auth.current!.retryLocalDataWipe!());
      await signedInAs('user-ben');
      expect(auth.current?.error).toBeNull();
      expect(auth.current?.retryLocalDataWipe).toBeNull();
    }
    expect(localDataOwner()).toBe('user-ben');
    expect(refusals).toBe(0);
  });

  it.each([
    { way: 'Log Out', end: (c: Ended) => void c.auth.current!.signOut() },
    { way: 'a session the service ended', end: (c: Ended) => c.identity.report(null) },
    { way: 'another account', end: (c: Ended) => c.identity.report(identityUser('user-ben')) },
  ])("hands Ada's screens nobody before her data is wiped: $way", async ({ end }) => {
    const { setLocalDataOwner } = await import('../../../lib/session/local-data-owner');
    setLocalDataOwner('user-ada');
    const host = desktopHost();
    const held: (() => void)[] = [];
    const answer = host.invoke.getMockImplementation()!;
    host.invoke.mockImplementation((cmd, args) =>
      cmd === 'plugin:sql|batch'
        ? new Promise((resolve) => held.push(() => resolve([])))
        : answer(cmd, args),
    );
    const session = await renderAuth({ host, user: identityUser('user-ada') });
    await session.signedInAs('user-ada');

    act(() => end(session));
    await waitFor(() => expect(held.length).toBeGreaterThan(0));
    await session.signedInAs(null);
    while (held.length > 0) act(() => held.shift()!());
  });

  it('runs one wipe for a Log Out whose wipe keeps failing, and the next sign-in tries again', async () => {
    const { setLocalDataOwner } = await import('../../../lib/session/local-data-owner');
    setLocalDataOwner('user-ada');
    const host = desktopHost();
    let locked = true;
    const attempts = vi.fn();
    const answer = host.invoke.getMockImplementation()!;
    host.invoke.mockImplementation((cmd, args) => {
      if (cmd !== 'plugin:sql|batch') return answer(cmd, args);
      attempts();
      return locked ? Promise.reject(new Error('database is locked')) : answer(cmd, args);
    });
    const { auth, identity, logouts, signedInAs } = await renderAuth({
      host,
      user: identityUser('user-ada'),
    });
    await signedInAs('user-ada');

    await act(() => auth.current!.signOut());
    await waitFor(() => expect(identity.provider.signOut).toHaveBeenCalledOnce());
    const { WIPE_RETRY_PAUSES_MS } = await import('../lib/local-data-wipe');
    // The provider's report of nobody follows the sign-out: it finds the wipe done.
    act(() => identity.report(identityUser('user-ben')));
    await waitFor(() => expect(auth.current?.error).not.toBeNull(), { timeout: 20_000 });
    expect(logouts).toHaveBeenCalledTimes(2);
    expect(attempts).toHaveBeenCalledTimes(2 * (WIPE_RETRY_PAUSES_MS.length + 1));

    locked = false;
    act(() => auth.current!.retryLocalDataWipe!());
    await signedInAs('user-ben');
  }, 30_000);

  it('keeps Ben, who signed in on the sign-in page while Log Out still wiped, signed in', async () => {
    const { localDataOwner, setLocalDataOwner } =
      await import('../../../lib/session/local-data-owner');
    setLocalDataOwner('user-ada');
    const host = desktopHost();
    let locked = true;
    const answer = host.invoke.getMockImplementation()!;
    const attempts = vi.fn();
    host.invoke.mockImplementation((cmd, args) => {
      if (cmd !== 'plugin:sql|batch') return answer(cmd, args);
      attempts();
      return locked ? Promise.reject(new Error('database is locked')) : answer(cmd, args);
    });
    const { auth, identity, signedInAs } = await renderAuth({
      host,
      user: identityUser('user-ada'),
    });
    await signedInAs('user-ada');

    let loggedOut: Promise<void> | undefined;
    act(() => {
      loggedOut = auth.current!.signOut();
    });
    await signedInAs(null);
    await waitFor(() => expect(attempts).toHaveBeenCalled());
    act(() => identity.report(identityUser('user-ben')));
    await act(() => loggedOut!);

    // Ada's wipe still fails: nobody is in, Ben is told why, and the provider keeps him.
    const { WIPE_FAILED_TEXT } = await import('../hooks/useSessionUser');
    await waitFor(() => expect(auth.current?.error).toBe(WIPE_FAILED_TEXT), { timeout: 20_000 });
    expect(auth.current?.user).toBeNull();
    expect(identity.provider.currentUser()?.uid).toBe('user-ben');
    expect(identity.provider.signOut).toHaveBeenCalledOnce();
    expect(localDataOwner()).toBe('user-ada');

    locked = false;
    act(() => auth.current!.retryLocalDataWipe!());
    await signedInAs('user-ben');
    expect(localDataOwner()).toBe('user-ben');
  }, 30_000);

  it('signs out from the page and from the menu: wipe, in-page event, provider sign-out', async () => {
    const host = desktopHost();
    const { auth, identity, logouts, signedInAs } = await renderAuth({
      host,
      user: identityUser('user-ada', { providerIds: ['apple.com'] }),
    });
    await signedInAs('user-ada');
    expect(auth.current?.user?.provider).toBe('apple');
    localStorage.setItem('tolvek-muted-apps', '[]');

    await act(() => auth.current!.signOut());
    expect(auth.current?.user).toBeNull();
    expect(identity.provider.signOut).toHaveBeenCalledOnce();
    expect(localStorage.getItem('tolvek-muted-apps')).toBeNull();
    expect(logouts).toHaveBeenCalledOnce();

    act(() => identity.report(identityUser('user-ada')));
    await signedInAs('user-ada');
    await act(() => host.emit('menu-logout'));
    await signedInAs(null);
    expect(identity.provider.signOut).toHaveBeenCalledTimes(2);
    expect(logouts).toHaveBeenCalledTimes(2);
  });
});

describe('browser sign-in', () => {
  it.each([
    {
      name: 'a popup the user closed ends quietly',
      code: 'auth/popup-closed-by-user',
      error: null,
    },
    { name: 'any other failure is shown', code: 'auth/internal-error', error: 'Popup blocked' },
  ])('$name', async ({ code, error }) => {
    const { auth, identity } = await renderAuth();
    identity.provider.signInWithPopup.mockRejectedValueOnce(
      Object.assign(new Error('Popup blocked'), { code }),
    );
    let thrown: unknown = null;
    await act(() => auth.current!.signInWithGoogle().catch((cause: unknown) => (thrown = cause)));
    expect((thrown as Error | null)?.message ?? null).toBe(error);
    expect(identity.provider.signInWithPopup).toHaveBeenCalledWith('google');
    await waitFor(() => expect(auth.current?.error).toBe(error));
  });
});

describe('desktop sign-in links', () => {
  const REFUSED =
    'This sign-in link does not belong to the sign-in you started. Please sign in again.';
  const linkFor = (state: string | null, token = 'custom-user-ada') =>
    `tolvek://auth?token=${token}&uid=user-ada${state === null ? '' : `&state=${state}`}`;
  /** The one-time state the last sign-in sent with its request. */
  const sentState = (start: ReturnType<typeof vi.fn>) =>
    (start.mock.lastCall?.[0] as { state: string }).state;

  /** How often the user was told a link was refused. */
  const refusals = () => vi.mocked(toast.error).mock.calls.filter(([text]) => text === REFUSED);
  beforeEach(() => {
    vi.spyOn(toast, 'error');
  });

  it('refuses a link that no sign-in asked for, and takes the awaited one once', async () => {
    const host = desktopHost();
    const { auth, identity, startDesktopSignIn, signedInAs } = await renderAuth({ host });

    // Told once, though a second launch reports its link twice; not kept as the sign-in's
    // own failure either, which the sign-in page would show a second time.
    await act(async () => {
      await host.emit('deep-link-received', linkFor('guessed'));
      await host.emit('deep-link://new-url', [linkFor('guessed')]);
    });
    expect(identity.provider.signInWithCustomToken).not.toHaveBeenCalled();
    await waitFor(() => expect(refusals()).toHaveLength(1));
    expect(auth.current?.error).toBeNull();

    await act(() => auth.current!.signInWithGoogle());
    expect(startDesktopSignIn).toHaveBeenCalledOnce();
    expect((startDesktopSignIn.mock.lastCall as unknown[] | undefined)?.[0]).toMatchObject({
      provider: 'google',
    });
    expect(sentState(startDesktopSignIn)).toMatch(/^[0-9a-f]{32}$/);
    expect(host.invoke).toHaveBeenCalledWith('plugin:opener|open_url', { url: AUTH_URL });
    const link = linkFor(sentState(startDesktopSignIn));
    // A second launch reports its link twice: as the forwarded event and through the plugin.
    await act(async () => {
      await host.emit('deep-link-received', link);
      await host.emit('deep-link://new-url', [link]);
    });
    await signedInAs('user-ada');
    expect(identity.provider.signInWithCustomToken).toHaveBeenCalledExactlyOnceWith(
      'custom-user-ada',
    );
    expect(logged()).not.toContain('custom-user-ada');
  });

  it.each([
    { name: 'without a state', state: () => null },
    { name: 'with the state of another sign-in', state: () => 'f'.repeat(32) },
  ])('refuses a link $name while a sign-in waits, which still takes its own', async (c) => {
    const host = desktopHost();
    const { auth, identity, startDesktopSignIn, signedInAs } = await renderAuth({ host });
    await act(() => auth.current!.signInWithGoogle());
    // Another account's token, handed over by a second launch inside the wait.
    await act(() => host.emit('deep-link-received', linkFor(c.state(), 'custom-user-eve')));
    expect(identity.provider.signInWithCustomToken).not.toHaveBeenCalled();
    await waitFor(() => expect(refusals()).toHaveLength(1));

    await act(() => host.emit('deep-link-received', linkFor(sentState(startDesktopSignIn))));
    await signedInAs('user-ada');
    expect(identity.provider.signInWithCustomToken).toHaveBeenCalledExactlyOnceWith(
      'custom-user-ada',
    );
  });

  it('refuses a link used once already', async () => {
    const host = desktopHost();
    const { auth, identity, startDesktopSignIn, signedInAs } = await renderAuth({ host });
    await act(() => auth.current!.signInWithGoogle());
    const link = linkFor(sentState(startDesktopSignIn));
    await act(() => host.emit('deep-link-received', link));
    await signedInAs('user-ada');
    act(() => identity.report(null));
    await signedInAs(null);
    // Later, well past the moment a second launch's echo of the link comes.
    const later = Date.now() + 6_000;
    vi.spyOn(Date, 'now').mockReturnValue(later);
    await act(() => host.emit('deep-link-received', link));
    await waitFor(() => expect(refusals()).toHaveLength(1));
    expect(identity.provider.signInWithCustomToken).toHaveBeenCalledOnce();
  });

  it('stops waiting for the link after 60 seconds', async () => {
    const host = desktopHost();
    const { auth, identity, startDesktopSignIn } = await renderAuth({ host });
    await act(() => auth.current!.signInWithApple());
    // Read after the sign-in began, so the wait began no later than this.
    const started = Date.now();
    vi.spyOn(Date, 'now').mockReturnValue(started + 60_001);
    await act(() => host.emit('deep-link-received', linkFor(sentState(startDesktopSignIn))));
    expect(identity.provider.signInWithCustomToken).not.toHaveBeenCalled();
  });

  it('keeps an invite from the link the app was started with', async () => {
    await renderAuth({ host: desktopHost(['tolvek://invite?inviteid=inv-launch']) });
    await waitFor(() => expect(localStorage.getItem('pendingInviteToken')).toBe('inv-launch'));
  });
});

describe('invites', () => {
  it.each([
    ['inv-good', 'Join', ['inv-good']],
    ['bad-inv', 'Join', ['bad-inv']],
    ['inv-declined', 'Not now', []],
  ])(
    'asks before joining with %s (%s), tries it once after the sign-in and forgets it',
    async (token, answer, accepted) => {
      window.history.replaceState(null, '', `/login?inviteid=${token}&tab=x`);
      const { identity, acceptInvite, signedInAs } = await renderAuth();
      expect(localStorage.getItem('pendingInviteToken')).toBe(token);

      act(() => identity.report(identityUser('user-ada')));
      await signedInAs('user-ada');
      const dialog = await screen.findByRole('alertdialog', { name: 'Join North Studio?' });
      expect(acceptInvite).not.toHaveBeenCalled();
      fireEvent.click(within(dialog).getByRole('button', { name: answer }));
      await waitFor(() => expect(window.location.search).toBe('?tab=x'));
      expect(localStorage.getItem('pendingInviteToken')).toBeNull();
      window.history.replaceState(null, '', `/login?inviteid=${token}`);
      act(() => {
        window.dispatchEvent(new Event('focus'));
        window.dispatchEvent(new PopStateEvent('popstate'));
      });
      expect(acceptInvite.mock.calls.map(([sent]) => sent)).toEqual(accepted);
      expect(screen.queryByRole('alertdialog')).toBeNull();
    },
  );

  it('drops a link that leads to no organisation without joining anything', async () => {
    window.history.replaceState(null, '', '/login?inviteid=gone-1');
    const { identity, acceptInvite, signedInAs } = await renderAuth();
    act(() => identity.report(identityUser('user-ada')));
    await signedInAs('user-ada');
    await waitFor(() => expect(localStorage.getItem('pendingInviteToken')).toBeNull());
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(acceptInvite).not.toHaveBeenCalled();
  });
});
