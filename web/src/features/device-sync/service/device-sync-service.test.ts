import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { AdapterSet } from '../adapters/types';
import { syncProgressPercent } from '../model/sync-progress';
import type { DeviceFile, SyncProgress } from '../model/types';
import { makeBindKey } from './bind-key';

const api = vi.hoisted(() => ({
  listDevices: vi.fn(),
  filesNeedingSync: vi.fn(),
  startSyncSession: vi.fn(),
  getSyncUploadUrl: vi.fn(),
  completeSync: vi.fn(),
}));
vi.mock('../api/list-devices', () => ({ listDevices: api.listDevices }));
vi.mock('../api/files-needing-sync', () => ({ filesNeedingSync: api.filesNeedingSync }));
vi.mock('../api/start-sync-session', () => ({ startSyncSession: api.startSyncSession }));
vi.mock('../api/sync-upload-url', () => ({ getSyncUploadUrl: api.getSyncUploadUrl }));
vi.mock('../api/complete-sync', () => ({ completeSync: api.completeSync }));

const { DeviceSyncService } = await import('./device-sync-service');

const file = (devicePath: string, size = 4): DeviceFile => ({
  fullPath: devicePath,
  devicePath,
  folder: devicePath.split('/')[0]!,
  filename: devicePath.split('/').pop()!,
  size,
});

function browserAdapters(files: DeviceFile[] = []) {
  const fileSystem = {
    getDriveRoots: vi.fn(() => Promise.resolve([])),
    requestDirectoryAccess: vi.fn(() => Promise.resolve(null)),
    getDirectoryHandle: vi.fn(() => Promise.resolve(null)),
    clearDirectoryHandle: vi.fn(() => Promise.resolve()),
    listFiles: vi.fn(() => Promise.resolve(files)),
    readFile: vi.fn(() => Promise.resolve(new Uint8Array([1, 2, 3]))),
    getFileSize: vi.fn((f: DeviceFile) => Promise.resolve(f.size)),
    deleteFile: vi.fn<(file: DeviceFile) => Promise<void>>(() => Promise.resolve()),
  };
  const network = {
    uploadFile: vi.fn<(url: string, bytes: Uint8Array, type: string) => Promise<void>>(() =>
      Promise.resolve(),
    ),
  };
  return { desktop: false, fileSystem, network } satisfies AdapterSet;
}

beforeEach(() => {
  vi.clearAllMocks();
  api.listDevices.mockResolvedValue([{ model_string: 'TLV-1' }]);
  api.startSyncSession.mockResolvedValue({ token: 'session-1' });
  api.getSyncUploadUrl.mockImplementation(({ fileName }: { fileName: string }) =>
    Promise.resolve({
      uploadUrl: `https://bucket/${fileName}`,
      recordingId: `rec-${fileName}`,
      s3Key: fileName,
    }),
  );
  api.completeSync.mockResolvedValue(undefined);
});

describe('makeBindKey', () => {
  it.each([
    ['user-ab123', 'user-ab123000000'],
    ['a'.repeat(10) + 'b'.repeat(18), 'a'.repeat(10) + 'b'.repeat(6)],
    ['exactly16charsid', 'exactly16charsid'],
  ])('%s gives %s', (uid, key) => expect(makeBindKey(uid)).toBe(key));

  it.each([[''], [undefined], [42]])('refuses %s', (uid) =>
    expect(() => makeBindKey(uid)).toThrow('User ID is required to generate bind key'),
  );
});

describe('DeviceSyncService', () => {
  it('refuses to work before it has adapters', async () => {
    await expect(new DeviceSyncService().getDriveRoots()).rejects.toThrow(
      'DeviceSyncService not initialized. Call initialize() with adapters first.',
    );
  });

  it('lists only the files the service asks for, sorted by device path', async () => {
    const service = new DeviceSyncService();
    const adapters = browserAdapters([file('2024/b.wav'), file('a.wav'), file('2024/a.wav')]);
    service.initialize(adapters);
    api.filesNeedingSync.mockResolvedValue(['2024/b.wav', '2024/a.wav']);
    const stages: string[] = [];
    const found = await service.listUnsyncedFiles('root', ({ stage }) => stages.push(stage));
    expect(found.map((f) => f.devicePath)).toEqual(['2024/a.wav', '2024/b.wav']);
    expect(stages).toEqual(['scanning', 'filtering']);
    expect(api.filesNeedingSync).toHaveBeenCalledWith(['2024/b.wav', 'a.wav', '2024/a.wav']);

    api.filesNeedingSync.mockResolvedValue([]);
    expect(await service.listUnsyncedFiles('root')).toEqual([]);
  });

  it('sends each file in one session, goes on past a failure and reports both groups', async () => {
    const service = new DeviceSyncService();
    const adapters = browserAdapters();
    service.initialize(adapters);
    adapters.network.uploadFile.mockImplementation((url: string) =>
      url.endsWith('b.wav')
        ? Promise.reject(new Error('Upload failed: 500 Server Error'))
        : Promise.resolve(),
    );
    const seen: SyncProgress[] = [];
    const files = [file('a.wav'), file('b.wav'), file('c.wav')];
    const result = await service.syncFiles(files, 'user-ada', (p) => seen.push(p));

    expect(result).toEqual({
      successCount: 2,
      errorCount: 1,
      failedFiles: [{ devicePath: 'b.wav', error: 'Upload failed: 500 Server Error' }],
      message: 'Synced 2 files (1 failed)',
    });
    expect(api.startSyncSession).toHaveBeenCalledWith('TLV-1', 'user-ada00000000');
    expect(api.completeSync).toHaveBeenCalledWith({
      deviceId: 'TLV-1',
      token: 'session-1',
      uploadedFiles: [
        { devicePath: 'a.wav', recordingId: 'rec-a.wav', s3Key: 'a.wav' },
        { devicePath: 'c.wav', recordingId: 'rec-c.wav', s3Key: 'c.wav' },
      ],
      failedFiles: [{ devicePath: 'b.wav', error: 'Upload failed: 500 Server Error' }],
    });
    const uploading = seen.filter((p) => p.stage === 'uploading');
    expect(uploading.map(syncProgressPercent)).toEqual([0, 33, 67]);
    expect(uploading.map((p) => p.message)).toEqual([
      'Uploading 1 of 3 files...',
      'Uploading 2 of 3 files...',
      'Uploading 3 of 3 files...',
    ]);
    expect(seen.at(-1)).toEqual({ stage: 'completing', message: 'Finalizing sync...' });
    // Sync never removes a file from the device, sent or not.
    expect(adapters.fileSystem.deleteFile).not.toHaveBeenCalled();
  });

  it('removes nothing from the device when the service does not confirm the session', async () => {
    const service = new DeviceSyncService();
    const adapters = browserAdapters();
    service.initialize(adapters);
    api.completeSync.mockRejectedValue(
      new Error('POST /api/v1/sync/complete failed with status 400'),
    );
    await expect(service.syncFiles([file('a.wav')], 'user-ada')).rejects.toThrow('status 400');
    expect(adapters.fileSystem.deleteFile).not.toHaveBeenCalled();
  });

  it.each([
    [
      'no device',
      () => {
        api.listDevices.mockResolvedValue([]);
      },
      'No Tolvek device registered. Please register a device first.',
    ],
    [
      'no token',
      () => {
        api.startSyncSession.mockResolvedValue({});
      },
      'Failed to initialize sync session.',
    ],
  ])('fails the whole sync before the first file with %s', async (_, arrange, message) => {
    const service = new DeviceSyncService();
    const adapters = browserAdapters();
    service.initialize(adapters);
    arrange();
    await expect(service.syncFiles([file('a.wav')], 'user-ada')).rejects.toThrow(message);
    expect(adapters.network.uploadFile).not.toHaveBeenCalled();
    expect(api.completeSync).not.toHaveBeenCalled();
  });

  it('answers an empty selection without opening a session', async () => {
    const service = new DeviceSyncService();
    service.initialize(browserAdapters());
    expect(await service.syncFiles([], 'user-ada')).toEqual({
      successCount: 0,
      errorCount: 0,
      failedFiles: [],
      message: 'No files selected',
    });
    expect(api.listDevices).not.toHaveBeenCalled();
  });

  it('has the desktop host stream each file from the drive', async () => {
    const host = (await import('../../../platform/host')) as { invoke: unknown };
    const invoke = vi.spyOn(host as { invoke: (...args: unknown[]) => Promise<unknown> }, 'invoke');
    invoke.mockResolvedValue(null);
    const service = new DeviceSyncService();
    const adapters = { ...browserAdapters(), desktop: true };
    service.initialize(adapters);
    const result = await service.syncFiles(
      [{ ...file('2024/REC1.m4a'), fullPath: '/media/u/TOLVEK/RECORD/2024/REC1.m4a' }],
      'user-ada',
    );
    expect(result.message).toBe('Successfully synced 1 file');
    expect(invoke).toHaveBeenCalledWith('upload_file_to_url', {
      filePath: '/media/u/TOLVEK/RECORD/2024/REC1.m4a',
      url: 'https://bucket/REC1.m4a',
      contentType: 'audio/x-m4a',
    });
    expect(adapters.fileSystem.readFile).not.toHaveBeenCalled();
  });
});

describe('the upload address of a device file', () => {
  it('carries the time the device recorded it, read from its name', async () => {
    const service = new DeviceSyncService();
    service.initialize(browserAdapters());
    await service.getUploadUrl('TLV-1', 'session-1', file('REC20240315143005.wav'));
    expect(api.getSyncUploadUrl).toHaveBeenCalledWith(
      expect.objectContaining({ timestamp: '2024-03-15T14:30:05.000Z' }),
    );
  });
});
