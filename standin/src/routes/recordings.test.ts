import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

const call = (method: string, path: string, body?: unknown, token = ada) =>
  callAs(stand.origin, token, method, path, body);

const newRecording = (id: string) => ({
  recording_id: id,
  title: 'Conversation on Jun 13th at 09:00',
  duration: 12,
  size: 4,
  cloud_url: `user-ada/recordings/${id}.wav`,
  recording_at: '2025-06-13T09:00:00.000Z',
  gradient_data: { themeName: 'Ocean' },
});

describe('recordings', () => {
  it("lists the user's own recordings newest first, page by page", async () => {
    const first = await call('GET', '/api/v1/recordings?limit=2');
    expect(first.status).toBe(200);
    expect(first.body.data.map((r: { id: string }) => r.id)).toEqual([
      '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71',
      'c7e2a9d4-1b3f-4e8a-8f6c-0d9b5a2e7c13',
    ]);
    expect(first.body.data[0]).not.toHaveProperty('detail');
    const second = await call('GET', `/api/v1/recordings?limit=2&cursor=${first.body.nextCursor}`);
    expect(second.body).toEqual({ data: [expect.objectContaining({ id: 'daily-highlights-2025-06-09' })] });

    const ben = await call(
      'GET',
      '/api/v1/recordings?limit=250',
      undefined,
      await stand.control.issueToken('user-ben'),
    );
    expect(ben.body.data.map((r: { id: string }) => r.id)).toEqual(['0a9c3f71-5e2d-4b86-a1f4-7c8e9d2b6a05']);
  });

  it("answers a detail whole or only its recording, and 404 for another user's", async () => {
    const id = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
    const all = await call('GET', `/api/v1/recordings/${id}?include=all`);
    expect(all.body.data).toMatchObject({
      recording: { id, path: `${id}.m4a`, processingStatus: 'completed' },
      transcription: { processingStatus: 'completed' },
      summarizations: { 'sum-1': { summarizationId: 'sum-1' } },
      tags: [{ name: 'Planning' }],
    });
    const only = await call('GET', `/api/v1/recordings/${id}?include=recording`);
    expect(Object.keys(only.body.data)).toEqual(['recording']);
    expect((await call('GET', '/api/v1/recordings/0a9c3f71-5e2d-4b86-a1f4-7c8e9d2b6a05')).status).toBe(404);
  });

  it('creates a recording once; the same id again is a conflict', async () => {
    const created = await call('POST', '/api/v1/recordings', newRecording('rec-new'));
    expect(created.status).toBe(201);
    expect(created.body.data).toMatchObject({
      id: 'rec-new',
      userId: 'user-ada',
      recordingAt: '2025-06-13T09:00:00.000Z',
    });
    expect(await call('POST', '/api/v1/recordings', newRecording('rec-new'))).toEqual({
      status: 409,
      body: { error: 'Recording already exists' },
    });
    const detail = await call('GET', '/api/v1/recordings/rec-new?include=all');
    expect(detail.body.data.recording).toMatchObject({ processingStatus: 'pending', duration: 12 });
  });

  it.each([
    [{ recording_id: '' }, 'recording_id is required'],
    [{ size: -1 }, 'duration and size must be numbers'],
    [{ cloud_url: 'user-ben/recordings/x.wav' }, "cloud_url must lie in the user's recordings"],
    [{ recording_at: 'yesterday' }, 'recording_at must be an ISO 8601 time'],
  ])('refuses a create with %j', async (change, message) => {
    expect(await call('POST', '/api/v1/recordings', { ...newRecording('r'), ...change })).toEqual({
      status: 400,
      body: { error: message },
    });
  });
});

describe('storage addresses', () => {
  it("signs an upload of the recording's key that the bucket then accepts, and a download of it", async () => {
    await call('POST', '/api/v1/recordings', newRecording('rec-up'));
    const signed = await call('POST', '/api/v1/storage/rec-up', {
      operation: 'upload',
      fileName: 'user-ada/recordings/rec-up.wav',
      contentType: 'audio/wav',
    });
    expect(signed.body.data).toMatchObject({ fileName: 'user-ada/recordings/rec-up.wav', expiresIn: 900 });
    const put = await fetch(signed.body.data.signedUrl, {
      method: 'PUT',
      headers: { 'Content-Type': 'audio/wav' },
      body: 'RIFF',
    });
    expect(put.status).toBe(200);

    const download = await call('POST', '/api/v1/storage/rec-up', { operation: 'download' });
    expect(await (await fetch(download.body.data.signedUrl)).text()).toBe('RIFF');
    const [logged] = await stand.control.requests({ method: 'PUT', prefix: '/storage/' });
    expect(logged).toMatchObject({ status: 200, body: 'RIFF' });
  });

  // The desktop app may reach this machine by the name localhost only, so the bucket's
  // addresses must carry the name the client used.
  it('signs addresses at the host name the client reached the service by', async () => {
    await call('POST', '/api/v1/recordings', newRecording('rec-up'));
    const byName = stand.origin.replace('127.0.0.1', 'localhost');
    const signed = await callAs(byName, ada, 'POST', '/api/v1/storage/rec-up', {
      operation: 'upload',
      fileName: 'user-ada/recordings/rec-up.wav',
    });
    const url = new URL(signed.body.data.signedUrl);
    expect(url.origin).toBe(byName);
    expect((await fetch(url, { method: 'PUT', body: 'RIFF' })).status).toBe(200);
    const direct = await call('POST', '/api/v1/storage/rec-up', { operation: 'download' });
    expect(new URL(direct.body.data.signedUrl).origin).toBe(stand.origin);
  });

  it("refuses keys outside the user's folder and unknown recordings", async () => {
    await call('POST', '/api/v1/recordings', newRecording('rec-up'));
    for (const fileName of ['user-ben/recordings/rec-up.wav', 'user-ada/recordings/../../x']) {
      expect((await call('POST', '/api/v1/storage/rec-up', { operation: 'upload', fileName })).status).toBe(403);
    }
    expect(
      (await call('POST', '/api/v1/storage/nope', { operation: 'upload', fileName: 'user-ada/recordings/a' })).status,
    ).toBe(404);
    expect((await call('POST', '/api/v1/storage/rec-up', { operation: 'download' })).status).toBe(404);
  });

  it('logs no status for a request whose connection was cut', async () => {
    await stand.control.fault({ method: 'PUT', path: '/storage/*', stall: true, times: 1 });
    const url = await stand.control.signStorageUrl('user-ada/recordings/s.wav', 'PUT');
    const stalled = fetch(url, { method: 'PUT', body: 'x' }).catch(() => 'cut');
    await new Promise((resolve) => setTimeout(resolve, 100));
    await stand.control.clearFaults();
    expect(await stalled).toBe('cut');
    const [logged] = await stand.control.requests({ method: 'PUT' });
    expect(logged).not.toHaveProperty('status');
  });
});
