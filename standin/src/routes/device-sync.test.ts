import { beforeEach, describe, expect, it } from 'vitest';
import { monoWav } from '../processing/pocketsphinx.ts';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

const call = (method: string, path: string, body?: unknown, token = ada) =>
  callAs(stand.origin, token, method, path, body);

const DEVICE = 'TLV-A1-00417';

async function openSession(): Promise<string> {
  const opened = await call('POST', '/api/v1/sync/initial', { deviceId: DEVICE, bindKey: 'user-ada00000000' });
  expect(opened.status).toBe(200);
  return opened.body.data.token as string;
}

const uploadRequest = (token: string, fileName: string) => ({
  deviceId: DEVICE,
  token,
  fileName,
  fileSize: 4,
  contentType: 'audio/wav',
  timestamp: '2024-03-15T14:30:05.000Z',
});

describe('device sync', () => {
  it('lists the devices and the paths the service does not have yet', async () => {
    expect((await call('GET', '/api/v1/devices')).body.devices).toEqual([
      expect.objectContaining({ model_string: DEVICE }),
    ]);
    const files = await call('POST', '/api/v1/devices/files', {
      devicePaths: ['2024/REC20240301090000.wav', '2024/REC20240315143005.wav'],
    });
    expect(files.body).toEqual({ needsSync: ['2024/REC20240315143005.wav'] });
    expect((await call('POST', '/api/v1/devices/files', { devicePaths: 'x' })).status).toBe(400);
  });

  it('opens a session only for an own device with the right bind key', async () => {
    const cases = [
      { body: { deviceId: 'TLV-A1-00982', bindKey: 'user-ada00000000' }, status: 404 },
      { body: { deviceId: DEVICE, bindKey: 'user-ada' }, status: 403 },
      { body: { deviceId: DEVICE, bindKey: 'user-ada00000000' }, status: 200 },
    ];
    for (const { body, status } of cases)
      expect((await call('POST', '/api/v1/sync/initial', body)).status, JSON.stringify(body)).toBe(status);
  });

  it('takes the files that reached the bucket and records them as synced recordings', async () => {
    const token = await openSession();
    const target = await call('POST', '/api/v1/sync/upload', uploadRequest(token, 'REC20240315143005.wav'));
    expect(target.body.s3Key).toMatch(/^user-ada\/recordings\/REC20240315143005-[0-9a-f-]{36}\.wav$/);
    const put = await fetch(target.body.uploadUrl, { method: 'PUT', body: 'RIFF' });
    expect(put.status).toBe(200);

    const done = await call('POST', '/api/v1/sync/complete', {
      deviceId: DEVICE,
      token,
      uploadedFiles: [
        { devicePath: '2024/REC20240315143005.wav', recordingId: target.body.recordingId, s3Key: target.body.s3Key },
      ],
      failedFiles: [{ devicePath: '2024/REC20240316100000.wav', error: 'Upload failed' }],
    });
    expect(done.status).toBe(200);
    const files = await call('POST', '/api/v1/devices/files', {
      devicePaths: ['2024/REC20240315143005.wav', '2024/REC20240316100000.wav'],
    });
    expect(files.body.needsSync).toEqual(['2024/REC20240316100000.wav']);
    const list = await call('GET', '/api/v1/recordings?limit=250');
    expect(list.body.data).toContainEqual(
      expect.objectContaining({ id: target.body.recordingId, title: 'REC20240315143005' }),
    );
    // The session is closed: it takes no more uploads.
    expect((await call('POST', '/api/v1/sync/upload', uploadRequest(token, 'b.wav'))).status).toBe(401);
  });

  it('refuses to close a session with a file that never arrived, and keeps it unsynced', async () => {
    const token = await openSession();
    const target = await call('POST', '/api/v1/sync/upload', uploadRequest(token, 'REC20240315143005.wav'));
    const done = await call('POST', '/api/v1/sync/complete', {
      deviceId: DEVICE,
      token,
      uploadedFiles: [{ devicePath: '2024/REC20240315143005.wav', recordingId: target.body.recordingId }],
      failedFiles: [],
    });
    expect(done.status).toBe(400);
    const files = await call('POST', '/api/v1/devices/files', { devicePaths: ['2024/REC20240315143005.wav'] });
    expect(files.body.needsSync).toEqual(['2024/REC20240315143005.wav']);
  });

  it("refuses another user's session", async () => {
    const token = await openSession();
    const ben = await stand.control.issueToken('user-ben');
    const upload = await call('POST', '/api/v1/sync/upload', uploadRequest(token, 'a.wav'), ben);
    expect(upload.status).toBe(401);
  });

  it('gives a new account a device it can sync, and a synced WAV its length from the header', async () => {
    const newcomer = await stand.control.issueToken('user-new');
    const devices = await call('GET', '/api/v1/devices', undefined, newcomer);
    expect(devices.body.devices).toHaveLength(1);
    const deviceId = devices.body.devices[0].model_string as string;
    const opened = await call('POST', '/api/v1/sync/initial', { deviceId, bindKey: 'user-new00000000' }, newcomer);
    expect(opened.status).toBe(200);
    const token = opened.body.data.token as string;
    const target = await call(
      'POST',
      '/api/v1/sync/upload',
      { ...uploadRequest(token, 'REC20240315143005.wav'), deviceId },
      newcomer,
    );
    // 7.8 seconds of 16 kHz mono audio.
    await fetch(target.body.uploadUrl, { method: 'PUT', body: monoWav(Buffer.alloc(249_600)) });
    const done = await call(
      'POST',
      '/api/v1/sync/complete',
      {
        deviceId,
        token,
        uploadedFiles: [{ devicePath: 'REC20240315143005.wav', recordingId: target.body.recordingId }],
        failedFiles: [],
      },
      newcomer,
    );
    expect(done.status).toBe(200);
    const list = await call('GET', '/api/v1/recordings?limit=250', undefined, newcomer);
    expect(list.body.data).toEqual([
      expect.objectContaining({ title: 'REC20240315143005', duration: 7.8, recordingAt: '2024-03-15T14:30:05.000Z' }),
    ]);
  });
});
