import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { StandinControl } from './harness.ts';
import { createStandin, type Standin } from './server.ts';

let standin: Standin;
let origin: string;
let control: StandinControl;

beforeAll(async () => {
  standin = createStandin();
  origin = await standin.listen(0);
  control = new StandinControl(origin);
});
afterAll(() => standin.close());
beforeEach(() => control.reset());

async function post(path: string, body: unknown, token?: string): Promise<{ status: number; body: any }> {
  const response = await fetch(origin + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
}

/** What the identity client library does with a custom token: sign in, then look the account up. */
async function redeem(customToken: string) {
  const signIn = await post('/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=k', {
    token: customToken,
    returnSecureToken: true,
  });
  const lookup =
    signIn.status === 200
      ? await post('/identitytoolkit.googleapis.com/v1/accounts:lookup?key=k', { idToken: signIn.body.idToken })
      : undefined;
  return { signIn, lookup };
}

function claims(jwt: string): Record<string, unknown> {
  return JSON.parse(Buffer.from(jwt.split('.')[1], 'base64url').toString('utf8')) as Record<string, unknown>;
}

describe('identity emulator', () => {
  it('signs in with a custom token and hands out tokens the service accepts', async () => {
    const { signIn, lookup } = await redeem(await control.customToken('user-ben'));
    expect(signIn.status).toBe(200);
    expect(signIn.body).toMatchObject({ localId: 'user-ben', expiresIn: '3600' });
    const { exp, iat, user_id } = claims(signIn.body.idToken);
    expect([Number(exp) - Number(iat), user_id]).toEqual([3600, 'user-ben']);
    expect(lookup!.body.users[0]).toMatchObject({
      localId: 'user-ben',
      email: 'ben@example.com',
      displayName: 'Ben Okafor',
      providerUserInfo: [{ providerId: 'apple.com', rawId: 'user-ben' }],
    });
    const organization = await fetch(`${origin}/api/v1/organization/current`, {
      headers: { Authorization: `Bearer ${signIn.body.idToken}` },
    });
    expect(organization.status).toBe(200);
  });

  it('refreshes the identity token with the refresh token', async () => {
    const { signIn } = await redeem(await control.customToken('user-ada'));
    const refreshed = await fetch(`${origin}/securetoken.googleapis.com/v1/token?key=k`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: `grant_type=refresh_token&refresh_token=${encodeURIComponent(signIn.body.refreshToken)}`,
    });
    const body = (await refreshed.json()) as { access_token: string; user_id: string };
    expect([refreshed.status, body.user_id]).toEqual([200, 'user-ada']);
    expect(body.access_token).not.toBe(signIn.body.idToken);
    const bad = await fetch(`${origin}/securetoken.googleapis.com/v1/token?key=k`, {
      method: 'POST',
      body: 'grant_type=refresh_token&refresh_token=nope',
    });
    expect([bad.status, ((await bad.json()) as any).error.message]).toEqual([400, 'INVALID_REFRESH_TOKEN']);
  });

  it.each([
    { name: 'an unknown custom token', token: 'e30.e30.' },
    { name: 'an identity token in place of a custom token', token: 'identity' },
  ])('refuses $name', async ({ token }) => {
    const used = token === 'identity' ? await control.issueToken('user-ada') : token;
    const { signIn } = await redeem(used);
    expect([signIn.status, signIn.body.error.message]).toEqual([400, 'INVALID_CUSTOM_TOKEN']);
  });
});

describe('e-mail codes', () => {
  it('sends a code, refuses a resend for 60 s with the seconds left, and verifies into a custom token', async () => {
    expect(await post('/api/v1/auth/email/send-otp', { email: ' New@Example.COM ' })).toEqual({
      status: 200,
      body: { message: 'OTP sent successfully', expiresIn: 600 },
    });
    const again = await post('/api/v1/auth/email/send-otp', { email: 'new@example.com' });
    expect(again.status).toBe(400);
    expect(again.body.ttl).toBeGreaterThan(55);
    const code = await control.emailCode('new@example.com');
    const verified = await post('/api/v1/auth/email/verify-otp', { email: 'new@example.com', otp: code });
    expect(verified.status).toBe(200);
    expect(verified.body.data.user).toMatchObject({ email: 'new@example.com' });
    const { lookup } = await redeem(verified.body.data.token);
    expect(lookup!.body.users[0]).toMatchObject({ email: 'new@example.com', providerUserInfo: [] });
    // A code is good once.
    expect((await post('/api/v1/auth/email/verify-otp', { email: 'new@example.com', otp: code })).status).toBe(400);
  });

  it('answers a wrong code with 400 and the fifth wrong code with 429, which voids the code', async () => {
    await post('/api/v1/auth/email/send-otp', { email: 'ada@example.com' });
    const code = await control.emailCode('ada@example.com');
    const wrong = code === '000000' ? '111111' : '000000';
    const answers = [];
    for (let i = 0; i < 5; i++)
      answers.push(await post('/api/v1/auth/email/verify-otp', { email: 'ada@example.com', otp: wrong }));
    expect(answers.map((a) => [a.status, a.body.error])).toEqual([
      ...Array(4).fill([400, 'Invalid verification code']),
      [429, 'Too many attempts. Please try again later.'],
    ]);
    expect((await post('/api/v1/auth/email/verify-otp', { email: 'ada@example.com', otp: code })).status).toBe(400);
  });

  it('refuses an address without a domain', async () => {
    expect((await post('/api/v1/auth/email/send-otp', { email: 'ada@example' })).status).toBe(400);
  });
});

describe('desktop sign-in', () => {
  it('starts a session whose page sends the browser to the app link once', async () => {
    const started = await post('/api/v1/auth/desktop/start', { provider: 'google', state: 'a1b2c3' });
    const authUrl = new URL(started.body.data.authUrl);
    const chooser = await fetch(authUrl);
    expect(await chooser.text()).toContain('Ada Lindqvist');
    authUrl.searchParams.set('uid', 'user-ada');
    const redirect = await fetch(authUrl, { redirect: 'manual' });
    const link = new URL(redirect.headers.get('location')!);
    expect([
      redirect.status,
      link.protocol,
      link.host,
      link.searchParams.get('uid'),
      link.searchParams.get('state'),
    ]).toEqual([302, 'tolvek:', 'auth', 'user-ada', 'a1b2c3']);
    expect((await redeem(link.searchParams.get('token')!)).signIn.status).toBe(200);
    expect((await fetch(authUrl, { redirect: 'manual' })).status).toBe(400);
  });

  it('refuses an unknown provider, and a start without the one-time state of the app', async () => {
    expect((await post('/api/v1/auth/desktop/start', { provider: 'github', state: 'x' })).status).toBe(400);
    for (const state of [undefined, '', 42, 'x'.repeat(257)])
      expect((await post('/api/v1/auth/desktop/start', { provider: 'google', state })).status).toBe(400);
  });
});

describe('organisation invites', () => {
  it('accepts an invite once and makes the user a member', async () => {
    const token = await control.issueToken('user-new');
    await control.setFixture('users', [
      { uid: 'user-new', email: 'new@example.com', displayName: null, photoURL: null, provider: 'email' },
    ]);
    expect(await post('/api/v1/organization/invites/accept', { token: 'invite-north-0002' }, token)).toEqual({
      status: 200,
      body: { data: { organizationId: 'org-north', role: 'admin' } },
    });
    expect((await post('/api/v1/organization/invites/accept', { token: 'invite-north-0002' }, token)).status).toBe(409);
    expect((await post('/api/v1/organization/invites/accept', { token: 'invite-none' }, token)).status).toBe(404);
    const current = (await (
      await fetch(`${origin}/api/v1/organization/current`, { headers: { Authorization: `Bearer ${token}` } })
    ).json()) as any;
    expect(current.organization).toEqual({ id: 'org-north', role: 'admin' });
    expect(current.members.map((m: { uid: string }) => m.uid)).toEqual(['user-ada', 'user-ben', 'user-cy', 'user-new']);
  });
});
