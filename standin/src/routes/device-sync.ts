// The recording device's sync (fixture "devices"): the user's registered devices, which
// device paths the service already has ("synced": uid → paths), sync sessions opened
// with the device and the user's bind key, one signed upload address per file, and the
// closing call, which takes only files that really arrived in the bucket. Upload
// addresses use the host name the client reached the stand-in by. Every closed
// session is kept under "completed" for tests to read.
import { randomBytes, randomUUID } from 'node:crypto';
import type { Router } from '../router.ts';
import { bodyJson, data, error, json, requestOrigin } from '../http.ts';
import { processWhenReady } from '../processing/process-upload.ts';
import { wavFormat } from '../processing/wav-header.ts';
import { fixture, type StandinState } from '../state.ts';
import { signStorageUrl } from '../storage.ts';
import { recordingsOf } from './recordings.ts';

interface Device {
  id: string;
  model_string: string;
  name?: string;
}

interface SessionUpload {
  fileName: string;
  key: string;
  timestamp: string;
  size: number;
}

interface SyncSession {
  uid: string;
  deviceId: string;
  uploads: Record<string, SessionUpload>;
}

interface UploadedFile {
  devicePath?: unknown;
  recordingId?: unknown;
  s3Key?: unknown;
}

interface DevicesFixture {
  devices: Record<string, Device[]>;
  synced: Record<string, string[]>;
  sessions: Record<string, SyncSession>;
  completed: { uid: string; deviceId: string; uploadedFiles: unknown[]; failedFiles: unknown[] }[];
}

const SIGNED_URL_TTL_MS = 900_000;

const devicesFixture = (state: StandinState) => fixture<DevicesFixture>(state, 'devices');

/**
 * The user's devices. An account without one gets one, as the service registers the
 * device that comes with every account, so that a new account can sync.
 */
function devicesOf(state: StandinState, uid: string): Device[] {
  const devices = (devicesFixture(state).devices[uid] ??= []);
  if (devices.length === 0) devices.push({ id: `device-${uid}`, model_string: 'TOLVEK-DRIVE', name: 'Tolvek drive' });
  return devices;
}

const isText = (value: unknown): value is string => typeof value === 'string' && value !== '';

/** The bind key the desktop derives from the user id. */
export function bindKeyOf(uid: string): string {
  return uid.slice(0, 16).padEnd(16, '0');
}

/** A storage key beside the user's other recordings, starting with the file's own name. */
function storageKey(uid: string, fileName: string, recordingId: string): string {
  const dot = fileName.lastIndexOf('.');
  const stem = (dot > 0 ? fileName.slice(0, dot) : fileName).replace(/[^A-Za-z0-9_-]/g, '_');
  const extension = dot > 0 ? fileName.slice(dot + 1).replace(/[^A-Za-z0-9]/g, '') : 'wav';
  return `${uid}/recordings/${stem}-${recordingId}.${extension || 'wav'}`;
}

function sessionOf(state: StandinState, uid: string, token: unknown, deviceId: unknown): SyncSession | undefined {
  if (!isText(token)) return undefined;
  const session = devicesFixture(state).sessions[token];
  return session && session.uid === uid && session.deviceId === deviceId ? session : undefined;
}

export function registerDeviceSync(router: Router): void {
  router.get('/api/v1/devices', ({ req, res, state }) => json(res, 200, { devices: devicesOf(state, req.uid!) }));

  router.post('/api/v1/devices/files', ({ req, res, state }) => {
    const { devicePaths } = bodyJson<{ devicePaths?: unknown }>(req) ?? {};
    if (!Array.isArray(devicePaths) || !devicePaths.every(isText))
      return error(res, 400, 'devicePaths must be a list of paths');
    const synced = new Set(devicesFixture(state).synced[req.uid!] ?? []);
    json(res, 200, { needsSync: devicePaths.filter((path) => !synced.has(path)) });
  });

  router.post('/api/v1/sync/initial', ({ req, res, state }) => {
    const { deviceId, bindKey } = bodyJson<{ deviceId?: unknown; bindKey?: unknown }>(req) ?? {};
    const fixtureData = devicesFixture(state);
    const owned = devicesOf(state, req.uid!).some((device) => device.model_string === deviceId);
    if (!isText(deviceId) || !owned) return error(res, 404, 'Device not found');
    if (bindKey !== bindKeyOf(req.uid!)) return error(res, 403, 'Bind key does not match');
    const token = randomBytes(16).toString('hex');
    fixtureData.sessions[token] = { uid: req.uid!, deviceId, uploads: {} };
    data(res, { token });
  });

  router.post('/api/v1/sync/upload', ({ req, res, state }) => {
    const body = bodyJson<Record<string, unknown>>(req) ?? {};
    const session = sessionOf(state, req.uid!, body['token'], body['deviceId']);
    if (!session) return error(res, 401, 'Invalid sync session');
    const { fileName, fileSize, timestamp } = body;
    if (!isText(fileName) || fileName.includes('/') || fileName.includes('\\'))
      return error(res, 400, 'fileName is required');
    if (typeof fileSize !== 'number' || !Number.isFinite(fileSize) || fileSize < 0)
      return error(res, 400, 'fileSize must be a number');
    if (!isText(timestamp) || Number.isNaN(Date.parse(timestamp)))
      return error(res, 400, 'timestamp must be an ISO 8601 time');
    const recordingId = randomUUID();
    const key = storageKey(req.uid!, fileName, recordingId);
    session.uploads[recordingId] = { fileName, key, timestamp, size: fileSize };
    json(res, 200, {
      uploadUrl: signStorageUrl(state, key, 'PUT', SIGNED_URL_TTL_MS, requestOrigin(req, state.origin)),
      recordingId,
      s3Key: key,
    });
  });

  router.post('/api/v1/sync/complete', ({ req, res, state }) => {
    const body = bodyJson<Record<string, unknown>>(req) ?? {};
    const fixtureData = devicesFixture(state);
    const session = sessionOf(state, req.uid!, body['token'], body['deviceId']);
    if (!session) return error(res, 401, 'Invalid sync session');
    const { uploadedFiles, failedFiles } = body;
    if (!Array.isArray(uploadedFiles) || !Array.isArray(failedFiles))
      return error(res, 400, 'uploadedFiles and failedFiles must be lists');
    for (const file of uploadedFiles as UploadedFile[]) {
      const upload = isText(file.recordingId) ? session.uploads[file.recordingId] : undefined;
      if (!isText(file.devicePath) || !upload || !state.objects.has(upload.key))
        return error(res, 400, `File not received: ${String(file.devicePath)}`);
    }
    const synced = (fixtureData.synced[req.uid!] ??= []);
    for (const file of uploadedFiles as Required<UploadedFile>[]) {
      const upload = session.uploads[file.recordingId as string];
      synced.push(file.devicePath as string);
      const audio = state.objects.get(upload.key)?.bytes;
      recordingsOf(state, req.uid!).push({
        id: file.recordingId as string,
        title: upload.fileName.replace(/\.[^.]*$/, ''),
        description: null,
        recordingAt: upload.timestamp,
        createdAt: new Date().toISOString(),
        duration: Math.round(((audio && wavFormat(audio)?.seconds) ?? 0) * 10) / 10,
        hasSummarization: false,
        summarization: null,
        tags: [],
        speakerCount: null,
        cloudUrl: upload.key,
        size: upload.size,
        detail: {
          recording: { processingStatus: 'pending' },
          metadata: { isProcessingTranscription: true, transcriptionStatus: 'pending' },
        },
      });
    }
    fixtureData.completed.push({ uid: req.uid!, deviceId: session.deviceId, uploadedFiles, failedFiles });
    delete fixtureData.sessions[body['token'] as string];
    json(res, 200, { success: true, syncedCount: uploadedFiles.length });
    // The audio came first: the new recordings are processed as uploads are.
    for (const file of uploadedFiles as Required<UploadedFile>[])
      processWhenReady(state, req.uid!, session.uploads[file.recordingId as string].key);
  });
}
