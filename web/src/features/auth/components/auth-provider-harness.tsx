// The account provider rendered for its tests: a fake identity provider, a desktop host
// whose database answers every statement (or a real one), and the provider's value at hand.
import { QueryClientProvider } from '@tanstack/react-query';
import { render, waitFor } from '@testing-library/react';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, expect, vi } from 'vitest';
import type { IdentityUser } from '../../../lib/identity';
import { createFakeHost, installHost, type FakeHost } from '../../../platform/fake-host';
import { createFakeIdentity } from '../../../test/fake-identity';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import type { AuthContextValue } from '../../../lib/auth/useAuth';
import { stubMutationHook } from '../../../test/stub-mutation';
import { testQueryClient } from '../../../test/query-client';

export const AUTH_URL = 'http://localhost:8787/auth/desktop/authorize?session=s1';

// The SQL plugin answers every statement as done; the wipe's statements are tested on
// the real schema in local-data-wipe.integration.test.ts.
const sqlAnswers: Record<string, unknown> = {
  'plugin:sql|load': 'sqlite:tolvek.db',
  'plugin:sql|execute': [0, 0],
  'plugin:sql|batch': [],
  'plugin:sql|select': [],
};

export function desktopHost(launchLinks: string[] | null = null): FakeHost {
  const host = createFakeHost();
  host.invoke.mockImplementation((cmd) => {
    if (cmd === 'plugin:deep-link|get_current') return Promise.resolve(launchLinks);
    return Promise.resolve(sqlAnswers[cmd] ?? null);
  });
  return host;
}

/** Renders AuthProvider fresh (in the desktop when `host` is given) and hands out its value. */
export async function renderAuth(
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
  const authRef: { current?: AuthContextValue } = {};
  // Each user as first handed out, with the onboarding flag at that moment.
  const handedOut: unknown[][] = [];
  const seen = (value: AuthContextValue) => {
    authRef.current = value;
    const uid = value.user?.uid;
    if (uid && handedOut.at(-1)?.[0] !== uid)
      handedOut.push([
        uid,
        localStorage.getItem('hasCompletedOnboarding'),
        ...(options.snapshot ? [options.snapshot()] : []),
      ]);
  };
  function Probe() {
    seen(useAuth());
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
  await waitFor(() => expect(authRef.current?.loading).toBe(false), { timeout: 10_000 });
  const signedInAs = (uid: string | null) =>
    waitFor(() => expect(authRef.current?.user?.uid ?? null).toBe(uid), { timeout: 10_000 });
  const cleanup = () => window.removeEventListener(InPageEvents.AUTH_LOGOUT, logouts);
  cleanups.push(cleanup);
  return {
    auth: authRef,
    identity,
    logouts,
    handedOut,
    acceptInvite,
    startDesktopSignIn,
    signedInAs,
  };
}

const cleanups: (() => void)[] = [];
let desktop: DesktopTestHost | undefined;

/** A desktop host on a real database for the test under way; it goes after the test. */
export function useDesktopDatabase(): DesktopTestHost {
  desktop = createDesktopTestHost();
  return desktop;
}

export type Ended = Awaited<ReturnType<typeof renderAuth>>;
export const logged = () =>
  [console.log, console.warn, console.error]
    .flatMap((spy) => vi.mocked(spy).mock.calls)
    .map((args) => args.map(String).join(' '))
    .join('\n');

/** Fresh stores, a quiet console and no mocks left behind, around each test. */
export function freshAuthState(): void {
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
}
