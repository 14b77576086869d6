// The account session: who is handed out, and the wipe of what the previous user left.
import { act, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { identityUser } from '../../../test/fake-identity';
import {
  desktopHost,
  freshAuthState,
  logged,
  renderAuth,
  useDesktopDatabase,
  type Ended,
} from './auth-provider-harness';

freshAuthState();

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
    const desktop = useDesktopDatabase();
    desktop.sql.db.exec(`
      INSERT INTO recordings (id, title) VALUES ('r1', 'Planning');
      INSERT INTO ask_tolvek_sessions (id, created_at, updated_at) VALUES ('s1', 'a', 'b');
      INSERT INTO upload_queue (id, type, recording_id, status, payload_json) VALUES
        ('op-1', 'upload_audio', 'q1', 'pending', '{"userId":"user-ada"}');`);
    localStorage.setItem('hasCompletedOnboarding', 'true');
    const count = (table: string) =>
      desktop.sql.rows<{ n: number }>(`SELECT count(*) AS n FROM ${table}`)[0]!.n;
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
    { way: 'Log Out', end: (c: Ended) => void c.auth.current!.signOut(), owner: null },
    { way: 'a session the service ended', end: (c: Ended) => c.identity.report(null), owner: null },
    {
      way: 'another account',
      end: (c: Ended) => c.identity.report(identityUser('user-ben')),
      owner: 'user-ben',
    },
  ])("hands Ada's screens nobody before her data is wiped: $way", async ({ end, owner }) => {
    const { localDataOwner, setLocalDataOwner } =
      await import('../../../lib/session/local-data-owner');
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
    // The wipe ends before the next case: ended later, it would record nobody as the owner
    // that case has just set.
    await waitFor(() => expect(localDataOwner()).toBe(owner));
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
