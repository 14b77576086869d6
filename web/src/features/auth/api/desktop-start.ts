// POST /api/v1/auth/desktop/start: the address of the provider's sign-in page for the
// desktop flow, which ends in a tolvek://auth link carrying the `state` sent here.
import { mutationOptions, useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import type { OAuthProviderName } from '../../../lib/identity';

export interface DesktopSignInStart {
  provider: OAuthProviderName;
  /** The one-time value the sign-in link must bring back. */
  state: string;
}

export async function startDesktopSignIn({ provider, state }: DesktopSignInStart): Promise<string> {
  const { data } = await networkRequester.post<{ data?: { authUrl?: unknown } } | null>(
    '/api/v1/auth/desktop/start',
    { body: { provider, state }, auth: false },
  );
  const authUrl = data?.data?.authUrl;
  if (typeof authUrl !== 'string' || authUrl === '') {
    throw new Error('Failed to retrieve desktop auth URL');
  }
  return authUrl;
}

export const startDesktopSignInMutation = mutationOptions({
  mutationKey: ['auth', 'desktop', 'start'],
  mutationFn: (start: DesktopSignInStart) => startDesktopSignIn(start),
});

export function useStartDesktopSignIn() {
  return useMutation(startDesktopSignInMutation);
}
