// The part of the identity provider's emulator protocol that the web client library
// speaks once it is pointed at the stand-in: custom-token sign-in, account lookup and
// token refresh. Errors take the provider's shape, {error: {code, message}}, where the
// message is the code the library maps to its own errors.
import type { ServerResponse } from 'node:http';
import type { Router } from '../router.ts';
import { bodyJson, json } from '../http.ts';
import { accountByUid, type Account } from '../identity.ts';
import type { StandinState } from '../state.ts';

const ID_TOKEN_TTL_S = 3600;
const toolkit = '/identitytoolkit.googleapis.com/v1';

function providerError(res: ServerResponse, status: number, message: string): void {
  json(res, status, { error: { code: status, message, errors: [{ message, reason: 'invalid', domain: 'global' }] } });
}

function providerId(account: Account): string | undefined {
  if (account.provider === 'google') return 'google.com';
  if (account.provider === 'apple') return 'apple.com';
  return undefined;
}

function idToken(state: StandinState, account: Account): string {
  const provider = providerId(account);
  return state.tokens.issue(account.uid, ID_TOKEN_TTL_S * 1000, {
    email: account.email ?? undefined,
    email_verified: account.email !== null,
    firebase: { identities: {}, sign_in_provider: provider ? provider : 'custom' },
  });
}

/** Sign-in methods linked to the account, as the lookup answers them. */
function providerUserInfo(account: Account): Record<string, unknown>[] {
  const provider = providerId(account);
  if (!provider) return [];
  return [
    {
      providerId: provider,
      rawId: account.uid,
      federatedId: account.uid,
      email: account.email ?? undefined,
      displayName: account.displayName ?? undefined,
      photoUrl: account.photoURL ?? undefined,
    },
  ];
}

export function registerIdentityEmulator(router: Router): void {
  router.post(`${toolkit}/accounts:signInWithCustomToken`, ({ req, res, state }) => {
    const { token } = bodyJson<{ token?: string }>(req) ?? {};
    const uid = token ? state.identity.customTokenUid(token) : undefined;
    if (!uid) return providerError(res, 400, 'INVALID_CUSTOM_TOKEN');
    const account = accountByUid(state, uid);
    if (!account) return providerError(res, 400, 'USER_NOT_FOUND');
    json(res, 200, {
      kind: 'identitytoolkit#VerifyCustomTokenResponse',
      localId: account.uid,
      idToken: idToken(state, account),
      refreshToken: state.identity.issueRefreshToken(account.uid),
      expiresIn: String(ID_TOKEN_TTL_S),
      isNewUser: false,
    });
  });

  router.post(`${toolkit}/accounts:lookup`, ({ req, res, state }) => {
    const { idToken: token } = bodyJson<{ idToken?: string }>(req) ?? {};
    const uid = token ? state.tokens.verify(token) : undefined;
    const account = uid ? accountByUid(state, uid) : undefined;
    if (!account) return providerError(res, 400, 'INVALID_ID_TOKEN');
    json(res, 200, {
      kind: 'identitytoolkit#GetAccountInfoResponse',
      users: [
        {
          localId: account.uid,
          email: account.email ?? undefined,
          emailVerified: account.email !== null,
          displayName: account.displayName ?? undefined,
          photoUrl: account.photoURL ?? undefined,
          providerUserInfo: providerUserInfo(account),
          validSince: '0',
          createdAt: '0',
          lastLoginAt: String(Date.now()),
        },
      ],
    });
  });

  router.post('/securetoken.googleapis.com/v1/token', ({ req, res, state }) => {
    const form = new URLSearchParams(req.body.toString('utf8'));
    if (form.get('grant_type') !== 'refresh_token') return providerError(res, 400, 'INVALID_GRANT_TYPE');
    const refreshToken = form.get('refresh_token') ?? '';
    const uid = state.identity.refreshTokenUid(refreshToken);
    const account = uid ? accountByUid(state, uid) : undefined;
    if (!account) return providerError(res, 400, 'INVALID_REFRESH_TOKEN');
    const token = idToken(state, account);
    json(res, 200, {
      access_token: token,
      expires_in: String(ID_TOKEN_TTL_S),
      token_type: 'Bearer',
      refresh_token: refreshToken,
      id_token: token,
      user_id: account.uid,
      project_id: '0',
    });
  });
}
