// Signing in: the browser's popup, the desktop's tolvek:// links, and invitations.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { identityUser } from '../../../test/fake-identity';
import { AUTH_URL, desktopHost, freshAuthState, logged, renderAuth } from './auth-provider-harness';

freshAuthState();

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
