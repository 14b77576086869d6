// Loads the whole app fresh (in the desktop when a fake host is given) with a user
// signed in or not, at a given address.
import { QueryClient } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import type { IdentityProvider } from '../lib/identity';
import { installHost, type FakeHost } from '../platform/fake-host';
import { createFakeIdentity } from './fake-identity';

export const ada = {
  uid: 'user-ada',
  email: 'ada@example.com',
  displayName: 'Ada',
  photoURL: null as string | null,
  providerIds: ['google.com'],
  getIdToken: () => Promise.resolve('t'),
};

export type TestUser = typeof ada;

export async function renderApp(options: {
  host?: FakeHost;
  user?: TestUser | null;
  /** An identity provider of the test's own, in place of one reporting `user`. */
  identity?: IdentityProvider;
  url: string;
}) {
  installHost(options.host);
  window.history.replaceState(null, '', options.url);
  const identity = await import('../lib/identity');
  const user = options.user ?? null;
  identity.setIdentityProvider(options.identity ?? createFakeIdentity(user).provider);
  // Whatever this machine keeps is the user's (or nobody's), unless the test said whose.
  const owner = await import('../lib/session/local-data-owner');
  if (owner.localDataOwner() === null && !owner.localDataKeptFor(null))
    owner.setLocalDataOwner(user?.uid ?? null);
  const { App } = await import('../app/App');
  return render(<App queryClient={new QueryClient()} />);
}

/**
 * How long to wait for a page that loads its code on first use: in a test that means
 * transforming its whole module tree, which takes seconds on a busy machine.
 */
export const PAGE_LOAD = { timeout: 20_000 };

/** The data-page of the page on screen. */
export const currentPage = () => document.querySelector('[data-page]')?.getAttribute('data-page');
