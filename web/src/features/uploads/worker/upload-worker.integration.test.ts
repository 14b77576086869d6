// The upload worker against the stand-in service: real HTTP, real SQLite with the host's
// schema, audio files in a temporary data folder, and faults injected at the service.
import { Blob as NodeBlob } from 'node:buffer';
import { existsSync, rmSync } from 'node:fs';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startStandin, type RunningStandin } from '../../../../../standin/src/harness.ts';
import { installHost } from '../../../platform/fake-host';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import { createFakeIdentity, identityUser, signInWithToken } from '../../../test/fake-identity';
import type { UploadWorkerEvent } from './upload-worker';

let standin: RunningStandin;
let desktop: DesktopTestHost;
let token: string;

// Starting the stand-in takes a while on a busy machine.
beforeAll(async () => {
  standin = await startStandin();
}, 60_000);
afterAll(() => standin?.stop());

beforeEach(async () => {
  await standin.control.reset();
  token = await standin.control.issueToken('user-ada');
  vi.stubEnv('TOLVEK_SERVICE_URL', standin.origin);
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
  desktop = createDesktopTestHost();
});

afterEach(async () => {
  (await import('./upload-worker')).stopWorker();
  vi.useRealTimers();
  vi.unstubAllEnvs();
  desktop.dispose();
});

async function signIn(uid = 'user-ada') {
  await signInWithToken(uid, token);
}

async function load() {
  await signIn();
  const worker = await import('./upload-worker');
  const events: UploadWorkerEvent[] = [];
  worker.subscribeToWorkerEvents((event) => events.push(event));
  return {
    ...worker,
    ...(await import('../outbox/hand-off')),
    ...(await import('../outbox/local-recordings')),
    ...(await import('../outbox/upload-queue')),
    events,
  };
}

// Bytes that are not UTF-8, so the stand-in logs them as base64.
const wav = (bytes = 64) => new Blob([new Uint8Array(bytes).fill(0xff)], { type: 'audio/wav' });

async function handOff(
  outbox: Awaited<ReturnType<typeof load>>,
  options: { recordingId?: string; userId?: string; title?: string } = {},
) {
  return outbox.handOffRecording({
    audio: wav(),
    duration: 65_900,
    title: options.title ?? 'Conversation on Jun 13th at 09:00',
    userId: options.userId ?? 'user-ada',
    recordingId: options.recordingId,
    trigger: false,
  });
}

const creates = () => standin.control.requests({ method: 'POST', path: '/api/v1/recordings' });
const puts = () => standin.control.requests({ method: 'PUT', prefix: '/storage/' });
const queueRows = () =>
  desktop.sql.rows<{
    status: string;
    retry_count: number;
    next_attempt_at: number | null;
    last_error: string;
  }>('SELECT status, retry_count, next_attempt_at, last_error FROM upload_queue');

function waitForEvent(worker: Awaited<ReturnType<typeof load>>, type: UploadWorkerEvent['type']) {
  return new Promise<UploadWorkerEvent>((resolve) => {
    const stop = worker.subscribeToWorkerEvents((event) => {
      if (event.type !== type) return;
      stop();
      resolve(event);
    });
  });
}

describe('upload worker', () => {
  it('sends a handed-off recording in the pass its hand-off triggers, then drops the outbox rows and keeps the audio', async () => {
    const worker = await load();
    const completed = waitForEvent(worker, 'completed');
    const handed = await worker.handOffRecording({
      audio: wav(3000),
      mimeType: 'audio/wav',
      duration: 65_900,
      title: 'Conversation on Jun 13th at 09:00',
      userId: 'user-ada',
    });
    await completed;
    const [local] = desktop.sql.rows<{ recording_at: string }>(
      'SELECT recording_at FROM local_recordings',
    );
    expect(local).toBeUndefined();

    const [create] = await creates();
    expect(create?.headers.authorization).toBe(`Bearer ${token}`);
    expect(create?.body).toEqual({
      recording_id: handed.recordingId,
      title: 'Conversation on Jun 13th at 09:00',
      duration: 65,
      size: 3000,
      cloud_url: `user-ada/recordings/${handed.recordingId}.wav`,
      recording_at: expect.stringMatching(/^\d{4}-\d\d-\d\dT/) as string,
      gradient_data: JSON.parse(JSON.stringify(handed.gradientData)) as unknown,
    });
    const [put] = await puts();
    expect(put).toMatchObject({
      path: `/storage/user-ada/recordings/${handed.recordingId}.wav`,
      status: 200,
      bodyEncoding: 'base64',
    });
    expect(put?.headers['content-type']).toBe('audio/wav');
    expect(Buffer.from(put!.body as string, 'base64')).toEqual(Buffer.alloc(3000, 0xff));

    expect(queueRows()).toEqual([]);
    expect(existsSync(handed.path)).toBe(true);
    const types = worker.events
      .filter((e) => e.recordingId === handed.recordingId)
      .map((e) => e.type);
    expect(types[0]).toBe('status');
    expect(types.at(-1)).toBe('completed');
    const progress = worker.events.flatMap((e) => (e.type === 'progress' ? [e.data.progress] : []));
    expect(progress.slice(0, 3)).toEqual([5, 15, 20]);
  });

  it('sends the time the recording was made, not the time of the attempt', async () => {
    const worker = await load();
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2025-06-13T09:00:00.000Z'));
    await handOff(worker);
    vi.setSystemTime(new Date('2025-06-14T18:30:00.000Z'));
    await worker.processQueue();
    expect((await creates())[0]?.body).toMatchObject({ recording_at: '2025-06-13T09:00:00.000Z' });
  });

  it('retries after 60, 120, 240 and 480 seconds and gives up at the fifth failure', async () => {
    const worker = await load();
    await standin.control.fault({
      method: 'POST',
      path: '/api/v1/recordings',
      status: 500,
      times: 5,
    });
    vi.useFakeTimers({ toFake: ['Date'] });
    let now = Date.UTC(2025, 5, 13, 9);
    vi.setSystemTime(now);
    const { recordingId } = await handOff(worker);

    const delays: number[] = [];
    for (let attempt = 1; attempt <= 5; attempt++) {
      await worker.processQueue();
      const [row] = queueRows();
      const [local] = await worker.listLocalRecordings();
      expect(local).toMatchObject({
        uploadStatus: 'failed',
        retryCount: attempt,
        lastError: `The upload failed: Injected fault 500.${attempt < 5 ? ' It will be retried.' : ''}`,
      });
      if (row?.next_attempt_at === null) break;
      expect(row?.retry_count).toBe(attempt);
      delays.push(row!.next_attempt_at - Math.floor(now / 1000));
      // Not due a second early.
      vi.setSystemTime((now = now + delays.at(-1)! * 1000 - 1000));
      await worker.processQueue();
      expect(queueRows()[0]?.retry_count).toBe(attempt);
      vi.setSystemTime((now = now + 1000));
    }
    expect(delays).toEqual([60, 120, 240, 480]);
    // A final failure keeps the operation's count, so a manual retry gets one more attempt.
    expect(queueRows()).toEqual([
      {
        status: 'failed',
        retry_count: 4,
        next_attempt_at: null,
        last_error: 'The upload failed: Injected fault 500.',
      },
    ]);
    const failures = worker.events.flatMap((e) => (e.type === 'failed' ? [e.data] : []));
    expect(failures.map((f) => [f.retryCount, f.willRetry, f.error])).toEqual([
      [1, true, 'The upload failed: Injected fault 500. It will be retried.'],
      [2, true, 'The upload failed: Injected fault 500. It will be retried.'],
      [3, true, 'The upload failed: Injected fault 500. It will be retried.'],
      [4, true, 'The upload failed: Injected fault 500. It will be retried.'],
      [5, false, 'The upload failed: Injected fault 500.'],
    ]);
    expect(recordingId).toBeTruthy();
    expect(await puts()).toEqual([]);
  });

  it('decides finality by the status a failure carries, not by digits in its text', async () => {
    const worker = await load();
    // The id puts "404" and "400" into the failing request's path.
    const { recordingId } = await handOff(worker, { recordingId: 'rec-404-400' });
    await standin.control.fault({
      method: 'POST',
      path: `/api/v1/storage/${recordingId}`,
      status: 503,
      times: 1,
    });
    await worker.processQueue();
    expect(queueRows()).toMatchObject([
      {
        status: 'pending',
        retry_count: 1,
        last_error: 'The upload failed: Injected fault 503. It will be retried.',
      },
    ]);

    await worker.resetOperationForRetry(
      (await worker.getLatestOperationForRecording(recordingId))!.id,
    );
    await standin.control.fault({
      method: 'PUT',
      path: '/storage/*',
      status: 403,
      body: '<Error>AccessDenied</Error>',
      times: 1,
    });
    await worker.processQueue();
    const [row] = queueRows();
    expect(row).toMatchObject({ status: 'failed', retry_count: 1, next_attempt_at: null });
    expect(row?.last_error).toBe('The upload failed (HTTP 403).');
    expect(worker.events.at(-1)).toMatchObject({
      type: 'failed',
      data: { retryCount: 2, willRetry: false },
    });
  });

  it('goes on with the upload when the service already has the recording', async () => {
    const worker = await load();
    const { recordingId } = await handOff(worker);
    const earlier = await fetch(`${standin.origin}/api/v1/recordings`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({
        recording_id: recordingId,
        title: 'x',
        duration: 1,
        size: 1,
        cloud_url: `user-ada/recordings/${recordingId}.wav`,
        recording_at: new Date().toISOString(),
      }),
    });
    expect(earlier.status).toBe(201);
    await worker.processQueue();
    expect((await creates()).map((request) => request.status)).toEqual([201, 409]);
    expect((await puts()).map((request) => request.status)).toEqual([200]);
    expect(queueRows()).toEqual([]);
  });

  it('sends one recording per pass, oldest first, and only those of the signed-in user', async () => {
    const worker = await load();
    vi.useFakeTimers({ toFake: ['Date'] });
    let now = Date.UTC(2025, 5, 13, 9);
    const ids: string[] = [];
    for (const userId of ['user-ada', 'user-ben', 'user-ada', 'user-ada']) {
      vi.setSystemTime((now += 1000));
      ids.push((await handOff(worker, { userId })).recordingId);
    }
    const sent = async () =>
      (await puts()).map((request) => request.path.split('/').pop()?.split('.')[0]);
    await worker.processQueue();
    expect(await sent()).toEqual([ids[0]]);
    await worker.processQueue();
    await worker.processQueue();
    await worker.processQueue();
    expect(await sent()).toEqual([ids[0], ids[2], ids[3]]);
    expect(desktop.sql.rows('SELECT recording_id FROM upload_queue')).toEqual([
      { recording_id: ids[1] },
    ]);
  });

  it('fails each attempt on a missing audio file, keeping the row', async () => {
    const worker = await load();
    const { path } = await handOff(worker);
    rmSync(path);
    await worker.processQueue();
    expect(queueRows()).toMatchObject([
      {
        status: 'pending',
        last_error: `The upload failed: Audio file not found: ${path}. It will be retried.`,
      },
    ]);
    expect(await creates()).toEqual([]);
    expect(await worker.listLocalRecordings()).toMatchObject([
      { uploadStatus: 'failed', retryCount: 1 },
    ]);
  });

  it('sends what a restart found in the outbox as soon as the signed-in user is known', async () => {
    const worker = await load();
    const left = await handOff(worker);
    // After a restart the worker starts before the account is read back.
    const { setIdentityProvider } = await import('../../../lib/identity');
    const identity = createFakeIdentity(null);
    setIdentityProvider(identity.provider);
    worker.startWorker();
    await vi.waitFor(() =>
      expect(vi.mocked(console.log)).toHaveBeenCalledWith(
        '[UploadQueueWorker] Nobody is signed in, nothing to upload',
      ),
    );
    identity.report(identityUser('user-ada', { getIdToken: () => Promise.resolve(token) }));
    // Well before the next timed pass: the worker's timer is never reached here.
    await vi.waitFor(async () => expect((await puts()).length).toBe(1), { timeout: 30_000 });
    expect((await puts())[0]?.path).toContain(left.recordingId);
  });

  it('waits for its user when they sign out while it registers the recording, sending nothing as the next user, and goes once they return', async () => {
    const worker = await load();
    const benToken = await standin.control.issueToken('user-ben');
    const { setIdentityProvider } = await import('../../../lib/identity');
    const identity = createFakeIdentity(
      identityUser('user-ada', { getIdToken: () => Promise.resolve(token) }),
    );
    setIdentityProvider(identity.provider);
    const ada = await handOff(worker);
    // The service answers the create only once Ben has taken Ada's place.
    await standin.control.fault({ method: 'POST', path: '/api/v1/recordings', hold: true });
    worker.startWorker();
    await vi.waitFor(async () => expect(await creates()).toHaveLength(1), { timeout: 10_000 });
    identity.report(identityUser('user-ben', { getIdToken: () => Promise.resolve(benToken) }));
    await standin.control.clearFaults();
    await vi.waitFor(() =>
      expect(vi.mocked(console.log)).toHaveBeenCalledWith(
        `[UploadQueueWorker] user-ada signed out: ${ada.recordingId} waits for them`,
      ),
    );
    const asBen = (await standin.control.requests()).filter(
      (request) => request.headers.authorization === `Bearer ${benToken}`,
    );
    expect(asBen).toEqual([]);
    expect(queueRows()).toMatchObject([{ status: 'pending', retry_count: 0, last_error: null }]);
    expect(await worker.listLocalRecordings()).toMatchObject([{ uploadStatus: 'queued' }]);

    identity.report(identityUser('user-ada', { getIdToken: () => Promise.resolve(token) }));
    await vi.waitFor(() => expect(queueRows()).toEqual([]), { timeout: 30_000 });
    expect((await creates()).map((request) => request.status)).toEqual([201, 409]);
    expect((await puts()).map((request) => [request.path, request.status])).toEqual([
      [`/storage/user-ada/recordings/${ada.recordingId}.wav`, 200],
    ]);
  });

  it('sends again what a quit left half-sent when it starts, and wakes when the network returns', async () => {
    const worker = await load();
    const first = await handOff(worker);
    await worker.markOperationProcessing(
      (await worker.getLatestOperationForRecording(first.recordingId))!.id,
    );
    void worker.triggerProcessing(); // starts the worker: recovery, then the first pass
    worker.startWorker(); // a second start does nothing
    await vi.waitFor(async () => expect((await puts()).length).toBe(1), { timeout: 5_000 });
    expect(vi.mocked(console.log)).toHaveBeenCalledWith(
      '[UploadQueueWorker] Recovered 1 stuck operations',
    );
    expect(vi.mocked(console.log)).toHaveBeenCalledWith(
      '[DesktopUpload][UploadQueueWorker] Already initialized',
    );

    await standin.control.fault({
      method: 'POST',
      path: '/api/v1/recordings',
      drop: true,
      times: 1,
    });
    const second = await handOff(worker);
    await worker.processQueue();
    expect(queueRows()).toMatchObject([{ status: 'pending', retry_count: 1 }]);
    expect(queueRows()[0]?.last_error).toBe(
      'The upload failed: the service could not be reached. It will be retried.',
    );
    window.dispatchEvent(new Event('online'));
    await vi.waitFor(async () => expect((await puts()).length).toBe(2), { timeout: 5_000 });
    expect((await puts())[1]?.path).toContain(second.recordingId);
  });
});

describe('direct upload from a browser', () => {
  it('creates the recording and PUTs the audio itself, reporting progress from 10 to 100', async () => {
    installHost(undefined);
    await signIn();
    const { uploadRecording } = await import('../api/upload-recording');
    const progress: number[] = [];
    // Node's own Blob: the page emulation's cannot travel through Node's fetch.
    const audio = new NodeBlob([new Uint8Array(5).fill(1)], {
      type: 'audio/webm;codecs=opus',
    }) as Blob;
    const result = await uploadRecording({
      userId: 'user-ada',
      audioBlob: audio,
      duration: 4_200,
      onProgress: (value) => progress.push(value),
    });
    expect(result).toEqual({ recordingId: expect.any(String) as string, status: 'processing' });
    const [create] = await creates();
    expect(create?.body).toMatchObject({
      recording_id: result.recordingId,
      duration: 4,
      size: 5,
      cloud_url: `user-ada/recordings/${result.recordingId}.webm`,
      title: expect.stringMatching(/^Conversation on /) as string,
    });
    expect((await puts()).map((put) => [put.status, put.headers['content-type']])).toEqual([
      [200, 'audio/webm;codecs=opus'],
    ]);
    expect(progress[0]).toBe(10);
    expect(progress.at(-1)).toBe(100);
  });

  it('refuses empty audio before sending anything, and reports a refused PUT', async () => {
    installHost(undefined);
    await signIn();
    const { uploadAudioToS3 } = await import('../api/upload-audio');
    await expect(
      uploadAudioToS3('http://127.0.0.1:9/x', new Blob([]), 'audio/wav'),
    ).rejects.toThrow('Invalid audio buffer length: 0');
    const url = await standin.control.signStorageUrl('user-ada/recordings/x.wav', 'PUT', -1);
    await expect(uploadAudioToS3(url, new NodeBlob(['abc']) as Blob, 'audio/wav')).rejects.toThrow(
      'S3 upload failed with status 403',
    );
  });
});
