// A browser's direct upload against the stand-in service: it is sent as the user who
// started it, or not at all.
import { afterAll, afterEach, beforeAll, expect, it, vi } from 'vitest';
import { startStandin, type RunningStandin } from '../../../../../standin/src/harness.ts';
import { createFakeIdentity, identityUser } from '../../../test/fake-identity';

let standin: RunningStandin;

beforeAll(async () => {
  standin = await startStandin();
}, 60_000);
afterAll(() => standin?.stop());
afterEach(() => {
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
});

it('sends nothing of an upload under the next user when its user signs out while the recording is registered', async () => {
  vi.stubEnv('TOLVEK_SERVICE_URL', standin.origin);
  vi.spyOn(console, 'error').mockImplementation(() => {});
  const [adaToken, benToken] = await Promise.all([
    standin.control.issueToken('user-ada'),
    standin.control.issueToken('user-ben'),
  ]);
  const { setIdentityProvider } = await import('../../../lib/identity');
  const identity = createFakeIdentity(
    identityUser('user-ada', { getIdToken: () => Promise.resolve(adaToken) }),
  );
  setIdentityProvider(identity.provider);
  const { uploadRecording } = await import('./upload-recording');
  const { NotSignedInAsError } = await import('../../../lib/api/network-requester');

  // The service answers the create only once Ben has taken Ada's place.
  await standin.control.fault({ method: 'POST', path: '/api/v1/recordings', hold: true });
  const upload = uploadRecording({
    userId: 'user-ada',
    audioBlob: new Blob([new Uint8Array(64).fill(0xff)], { type: 'audio/webm' }),
    duration: 3_000,
    recordingId: 'rec-ada-import',
  });
  const outcome = upload.then(
    () => 'sent',
    (cause: unknown) => cause,
  );
  await vi.waitFor(
    async () =>
      expect(
        await standin.control.requests({ method: 'POST', path: '/api/v1/recordings' }),
      ).toHaveLength(1),
    { timeout: 10_000 },
  );
  identity.report(identityUser('user-ben', { getIdToken: () => Promise.resolve(benToken) }));
  await standin.control.clearFaults();

  expect(await outcome).toBeInstanceOf(NotSignedInAsError);
  const asBen = (await standin.control.requests()).filter(
    (request) => request.headers.authorization === `Bearer ${benToken}`,
  );
  expect(asBen).toEqual([]);
  expect(await standin.control.requests({ method: 'PUT', prefix: '/storage/' })).toEqual([]);
});
