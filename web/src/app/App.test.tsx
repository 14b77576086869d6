import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../platform/fake-host';
import { createFakeIdentity, identityUser } from '../test/fake-identity';
import { ada, currentPage, PAGE_LOAD, renderApp } from '../test/render-app';

const page = currentPage;

function desktopHost(permission: string) {
  const host = createFakeHost();
  host.invoke.mockImplementation((cmd) => {
    if (cmd === 'get_platform_info')
      return Promise.resolve({ name: 'linux', version: '12', display_name: 'Linux' });
    if (cmd === 'check_permission_status') {
      return Promise.resolve({ status: permission, can_request: true, requires_settings: false });
    }
    return Promise.resolve(null);
  });
  return host;
}

beforeEach(() => {
  localStorage.clear();
  for (const level of ['log', 'error', 'warn'] as const)
    vi.spyOn(console, level).mockImplementation(() => {});
});
afterEach(() => {
  installHost(undefined);
  vi.restoreAllMocks();
});

describe('routes in a browser', () => {
  it.each([
    { name: '"/" while signed out', url: '/', user: null, path: '/login', page: 'login' },
    {
      name: '"/app" while signed out',
      url: '/app/tasks',
      user: null,
      path: '/login',
      page: 'login',
    },
    {
      name: '"/app" signed in, no onboarding needed',
      url: '/app',
      user: ada,
      path: '/app',
      page: 'app-home',
    },
    {
      name: 'a short share link',
      url: '/s/k3y',
      user: null,
      path: '/app/share/k3y',
      page: 'shared-by-code',
    },
    { name: 'a bare short link', url: '/s/', user: ada, path: '/app', page: 'app-home' },
  ])('$name lands on $path', async ({ url, user, path, page: name }) => {
    await renderApp({ url, user });
    await waitFor(() => expect(page()).toBe(name), PAGE_LOAD);
    expect(window.location.pathname).toBe(path);
  });
});

describe('routes in the desktop', () => {
  it('"#/" goes to sign-in', async () => {
    await renderApp({ host: desktopHost('granted'), url: '/#/' });
    await waitFor(() => expect(window.location.hash).toBe('#/login'));
  });

  it('sends a signed-in user who has not finished onboarding to it', async () => {
    await renderApp({ host: desktopHost('granted'), user: ada, url: '/#/app/tasks' });
    await waitFor(() => expect(window.location.hash).toBe('#/onboarding'));
  });

  it.each([
    { status: 'granted', hash: '#/app/tasks' },
    { status: 'denied', hash: '#/onboarding' },
  ])(
    'with onboarding done and the microphone $status, lands on $hash',
    async ({ status, hash }) => {
      localStorage.setItem('hasCompletedOnboarding', 'true');
      await renderApp({ host: desktopHost(status), user: ada, url: '/#/app/tasks' });
      await waitFor(() => expect(window.location.hash).toBe(hash));
    },
  );

  it("answers the menu's update check on a recording's page", async () => {
    localStorage.setItem('hasCompletedOnboarding', 'true');
    const host = desktopHost('granted');
    // The check stays unanswered, so the card says it is checking for as long as the test
    // looks (an answer would show for 3 s, and the card's own check at start replaces it).
    const answer = host.invoke.getMockImplementation()!;
    host.invoke.mockImplementation((cmd, args) =>
      cmd === 'plugin:updater|check' ? new Promise(() => undefined) : answer(cmd, args),
    );
    await renderApp({ host, user: ada, url: '/#/app/recordings/rec-1' });
    await waitFor(() => expect(page()).toBe('app-recording'), PAGE_LOAD);
    // The update card listens once its code has loaded, which on a busy machine comes after
    // the page: a check sent before then reaches nobody.
    await waitFor(
      () => expect(host.listen.mock.calls.map(([event]) => event)).toContain('check-for-updates'),
      PAGE_LOAD,
    );
    await host.emit('check-for-updates');
    await waitFor(
      () => expect(screen.getByRole('status')).toHaveTextContent('Checking for updates...'),
      PAGE_LOAD,
    );
  });

  it('the menu opens the tasks page', async () => {
    localStorage.setItem('hasCompletedOnboarding', 'true');
    const host = desktopHost('granted');
    await renderApp({ host, user: ada, url: '/#/app' });
    await waitFor(() => expect(page()).toBe('app-home'));
    await host.emit('menu-view-tasks');
    await waitFor(() => expect(page()).toBe('app-tasks'), PAGE_LOAD);
  });
});

describe('a change of user', () => {
  /** The requests the app sends, with the token each carries. */
  function watchRequests() {
    const sent: { path: string; q: string | null; token: string | null }[] = [];
    const passOn = globalThis.fetch;
    vi.spyOn(globalThis, 'fetch').mockImplementation((input, init) => {
      const url = new URL(input instanceof Request ? input.url : String(input));
      const token = new Headers(init?.headers).get('Authorization');
      sent.push({ path: url.pathname, q: url.searchParams.get('q'), token });
      return passOn(input, init);
    });
    return sent;
  }

  it.each([
    { change: 'another account signing in', between: [] },
    { change: 'a session the service ended', between: [null] },
  ])("leaves nothing of Ada's search to Ben after $change", async ({ between }) => {
    const sent = watchRequests();
    const searches = () => sent.filter((request) => request.path === '/api/v1/search');
    const identity = createFakeIdentity(identityUser('user-ada'));
    await renderApp({ identity: identity.provider, url: '/app' });
    const field = await screen.findByLabelText<HTMLInputElement>('Search Summaries', {}, PAGE_LOAD);
    fireEvent.change(field, { target: { value: 'roadmap words' } });
    await waitFor(
      () =>
        expect(searches()).toContainEqual(
          expect.objectContaining({ q: 'roadmap words', token: 'Bearer token-of-user-ada' }),
        ),
      PAGE_LOAD,
    );

    for (const nobody of between) identity.report(nobody);
    identity.report(identityUser('user-ben'));
    // Ben's library asks for his organisation.
    await waitFor(
      () =>
        expect(sent).toContainEqual(
          expect.objectContaining({
            path: '/api/v1/organization/current',
            token: 'Bearer token-of-user-ben',
          }),
        ),
      PAGE_LOAD,
    );
    const bens = await screen.findByLabelText<HTMLInputElement>('Search Summaries', {}, PAGE_LOAD);
    expect(bens.value).toBe('');
    expect(document.body.textContent).not.toContain('roadmap words');
    expect(searches().filter((search) => search.token?.includes('user-ben'))).toEqual([]);
  });
});

describe('page error boundary', () => {
  it('shows the error page and renders again on "Try Again"', async () => {
    const { PageErrorBoundary } = await import('../components/PageErrorBoundary');
    let fail = true;
    function Page() {
      if (fail) throw new Error('bad data');
      return <p>Recovered</p>;
    }
    render(
      <PageErrorBoundary>
        <Page />
      </PageErrorBoundary>,
    );
    expect(screen.getByText('Something went wrong')).toBeTruthy();
    expect(screen.getByText('An unexpected error occurred while loading this page.')).toBeTruthy();
    fail = false;
    fireEvent.click(screen.getByText('Try Again'));
    expect(screen.getByText('Recovered')).toBeTruthy();
  });
});
