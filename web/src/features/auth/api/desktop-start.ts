// POST /api/v1/auth/desktop/start: the address of the provider's sign-in page for the
// desktop flow, which ends in a tolvek://auth link.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { OAuthProviderName } from '../../../lib/identity';

export async function startDesktopSignIn(provider: OAuthProviderName): Promise<string> {
  const { data } = await networkRequester.post<{ data?: { authUrl?: unknown } } | null>(
    '/api/v1/auth/desktop/start',
    { body: { provider }, auth: false },
  );
  const authUrl = data?.data?.authUrl;
  if (typeof authUrl !== 'string' || authUrl === '') {
    throw new Error('Failed to retrieve desktop auth URL');
  }
  return authUrl;
}

export const startDesktopSignInMutation = mutationOptions({
  mutationKey: ['auth', 'desktop', 'start'],
  mutationFn: (provider: OAuthProviderName) => startDesktopSignIn(provider),
});

export function useStartDesktopSignIn() {
  return useMutation(startDesktopSignInMutation);
}
