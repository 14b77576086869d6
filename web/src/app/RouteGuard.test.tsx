// The guard's quiet re-check of the permissions, as pages come and go while it is out.
import { act, render, screen } from '@testing-library/react';
import { useEffect, useState } from 'react';
import {
  UNSAFE_createMemoryHistory as createMemoryHistory,
  MemoryRouter,
  Route,
  Routes,
  unstable_HistoryRouter as HistoryRouter,
  useNavigate,
} from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PermissionCheckResult } from '../features/permissions/hooks/usePermissions';
import {
  PermissionsContext,
  type PermissionsContextValue,
  type PermissionStatus,
} from '../features/permissions/hooks/usePermissions';
import { AuthContext, type AuthContextValue } from '../lib/auth/useAuth';
import { emitInPage, InPageEvents } from '../lib/in-page-events';
import { ada } from '../test/signed-in-user';
import { RouteGuard } from './RouteGuard';

vi.mock('../platform/host', async (original) => ({
  ...(await original<typeof import('../platform/host')>()),
  isDesktop: () => true,
}));

const auth: AuthContextValue = {
  user: ada,
  loading: false,
  error: null,
  signInWithGoogle: vi.fn(),
  signInWithApple: vi.fn(),
  signOut: vi.fn(),
};

/** A host whose microphone check answers when the test says. */
function slowHost() {
  const answers: ((result: PermissionCheckResult) => void)[] = [];
  const shown: { setStatus: (status: PermissionStatus) => void } = { setStatus: () => {} };
  const checkPermission = vi.fn(
    () =>
      new Promise<PermissionCheckResult>((resolve) => {
        answers.push((result) => {
          shown.setStatus(result.status);
          resolve(result);
        });
      }),
  );
  function Provider({ children }: { children: React.ReactNode }) {
    const [status, setStatus] = useState<PermissionStatus>('notdetermined');
    useEffect(() => {
      shown.setStatus = setStatus;
    }, []);
    const value = {
      permissions: {
        microphone: { type: 'microphone', status, isRequesting: false, error: null },
      },
      platform: { name: 'linux', version: '', display_name: 'Linux' },
      loading: false,
      checkPermission,
    } as unknown as PermissionsContextValue;
    return <PermissionsContext.Provider value={value}>{children}</PermissionsContext.Provider>;
  }
  const answer = (status: PermissionCheckResult['status']) =>
    act(async () => {
      for (const reply of answers.splice(0))
        reply({ status, can_request: true, requires_settings: false });
      await Promise.resolve();
    });
  return { Provider, checkPermission, answer };
}

const router: { go: (path: string) => void } = { go: () => {} };
function Navigator() {
  const navigate = useNavigate();
  useEffect(() => {
    router.go = (path) => void navigate(path);
  }, [navigate]);
  return null;
}

const guarded = (page: string) => (
  <RouteGuard requireSetupComplete>
    <p>{page}</p>
  </RouteGuard>
);

function renderGuardedRoutes(Provider: ReturnType<typeof slowHost>['Provider']) {
  render(
    <AuthContext.Provider value={auth}>
      <Provider>
        <MemoryRouter initialEntries={['/app']}>
          <Navigator />
          <Routes>
            <Route path="/app" element={guarded('library')} />
            <Route path="/app/recordings/:id" element={guarded('workspace')} />
            <Route path="/onboarding" element={<p>onboarding</p>} />
          </Routes>
        </MemoryRouter>
      </Provider>
    </AuthContext.Provider>,
  );
}

afterEach(() => {
  emitInPage(InPageEvents.AUTH_LOGOUT);
  localStorage.clear();
});

describe('the route guard while its re-check of the permissions is out', () => {
  it.each<[string, PermissionCheckResult['status'], string]>([
    ['opens the page asked for meanwhile once the answer is a grant', 'granted', 'workspace'],
    [
      'sends the user to onboarding once the answer is still unknown',
      'notdetermined',
      'onboarding',
    ],
  ])('%s', async (_, status, shown) => {
    localStorage.setItem('hasCompletedOnboarding', 'true');
    const host = slowHost();
    renderGuardedRoutes(host.Provider);
    expect(host.checkPermission).toHaveBeenCalledTimes(1);

    // A recording opened (a link, a notification) before the host has answered.
    act(() => router.go('/app/recordings/rec-1'));
    expect(screen.queryByText('onboarding')).toBeNull();
    expect(screen.queryByText('workspace')).toBeNull();

    await host.answer(status);
    expect(await screen.findByText(shown)).toBeTruthy();
  });
});

describe('the route guard while its redirect is on its way', () => {
  it.each<[string, boolean, string, string]>([
    ['opens the page once onboarding was recorded meanwhile', true, 'library', '/app'],
    ['sends the user to onboarding again when it was not', false, 'onboarding', '/onboarding'],
  ])('asked for again before the redirect was drawn, %s', async (_, recorded, shown, path) => {
    // Onboarding is not recorded yet: the guard sends the user there. Before that page is
    // drawn, the library is asked for again (and onboarding recorded, or not).
    const history = createMemoryHistory({ initialEntries: ['/app'], v5Compat: true });
    const replace = history.replace.bind(history);
    let askedAgain = false;
    history.replace = (to, state) => {
      replace(to, state);
      if (askedAgain || history.location.pathname !== '/onboarding') return;
      askedAgain = true;
      if (recorded) localStorage.setItem('hasCompletedOnboarding', 'true');
      history.push('/app');
    };
    const host = slowHost();
    render(
      <AuthContext.Provider value={auth}>
        <host.Provider>
          <HistoryRouter history={history}>
            <Routes>
              <Route path="/app" element={guarded('library')} />
              <Route path="/onboarding" element={<p>onboarding</p>} />
            </Routes>
          </HistoryRouter>
        </host.Provider>
      </AuthContext.Provider>,
    );

    await host.answer('granted');
    expect(await screen.findByText(shown)).toBeTruthy();
    expect(history.location.pathname).toBe(path);
  });
});
