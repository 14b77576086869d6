import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { StandinControl } from './harness.ts';
import { createStandin, type Standin } from './server.ts';

const running: Standin[] = [];
const folders: string[] = [];
afterEach(async () => {
  await Promise.all(running.splice(0).map((standin) => standin.close()));
  for (const folder of folders.splice(0)) rmSync(folder, { recursive: true, force: true });
});

async function start(dataDir?: string) {
  const standin = createStandin(undefined, { dataDir });
  running.push(standin);
  const origin = await standin.listen(0);
  const call = async (method: string, path: string, body?: unknown, token?: string) => {
    const response = await fetch(origin + path, {
      method,
      headers: {
        'Content-Type': 'application/json',
        ...(token ? { Authorization: `Bearer ${token}` } : {}),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return { status: response.status, body: (await response.json()) as Record<string, any> };
  };
  return { standin, origin, call, control: new StandinControl(origin) };
}

/** Signs a new address up by e-mail code, as the app does: a new account, its tokens. */
async function signUp({ call, control }: Awaited<ReturnType<typeof start>>, email: string) {
  await call('POST', '/api/v1/auth/email/send-otp', { email });
  const code = await control.emailCode(email);
  const verified = await call('POST', '/api/v1/auth/email/verify-otp', { email, otp: code });
  const signIn = await call('POST', '/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=k', {
    token: verified.body.data.token,
    returnSecureToken: true,
  });
  return {
    uid: verified.body.data.user.uid as string,
    idToken: signIn.body.idToken as string,
    refreshToken: signIn.body.refreshToken as string,
  };
}

describe('state kept in a data folder', () => {
  it('gives a new stand-in the accounts, tokens, recordings and objects the last one ended with', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'standin-data-'));
    folders.push(folder);
    const first = await start(folder);
    const { uid, idToken, refreshToken } = await signUp(first, 'new@example.com');
    const created = await first.call(
      'POST',
      '/api/v1/recordings',
      {
        recording_id: 'rec-kept',
        title: 'Kept',
        duration: 3,
        size: 4,
        cloud_url: `${uid}/recordings/rec-kept.wav`,
        recording_at: '2025-06-13T09:00:00.000Z',
      },
      idToken,
    );
    expect(created.status).toBe(201);
    const fileName = `${uid}/recordings/rec-kept.wav`;
    const upload = await first.call('POST', '/api/v1/storage/rec-kept', { operation: 'upload', fileName }, idToken);
    await fetch(upload.body.data.signedUrl, { method: 'PUT', headers: { 'Content-Type': 'audio/wav' }, body: 'RIFF' });
    await first.standin.close();

    const second = await start(folder);
    const listed = await second.call('GET', '/api/v1/recordings?limit=250', undefined, idToken);
    expect(listed.status).toBe(200);
    expect(listed.body.data.map((r: { id: string }) => r.id)).toContain('rec-kept');
    const lookup = await second.call('POST', '/identitytoolkit.googleapis.com/v1/accounts:lookup?key=k', { idToken });
    expect(lookup.body.users[0]).toMatchObject({ email: 'new@example.com' });
    const refreshed = await fetch(`${second.origin}/securetoken.googleapis.com/v1/token?key=k`, {
      method: 'POST',
      body: `grant_type=refresh_token&refresh_token=${refreshToken}`,
    });
    expect(refreshed.status).toBe(200);
    const download = await second.call('POST', '/api/v1/storage/rec-kept', { operation: 'download' }, idToken);
    expect(await (await fetch(download.body.data.signedUrl)).text()).toBe('RIFF');

    // Without a folder a stand-in starts from the fixtures, as tests want it.
    const fresh = await start();
    expect((await fresh.call('GET', '/api/v1/recordings', undefined, idToken)).status).toBe(401);
  });
});
