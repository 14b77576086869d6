import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../../../platform/fake-host';
import type { AdapterSet } from '../adapters/types';
import type { DeviceSyncContextValue } from '../hooks/useDeviceSync';
import type { DeviceSyncService } from '../service/device-sync-service';

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const adapters = { desktop: true } as AdapterSet;

async function mount(options: { desktop: boolean; service: Partial<DeviceSyncService> }) {
  installHost(options.desktop ? createFakeHost() : undefined);
  const [{ DeviceSyncProvider }, { useDeviceSync }, { AuthContext }] = await Promise.all([
    import('./DeviceSyncProvider'),
    import('../hooks/useDeviceSync'),
    import('../../../lib/auth/useAuth'),
  ]);
  const seen: { current: DeviceSyncContextValue | null } = { current: null };
  function Probe() {
    seen.current = useDeviceSync();
    return null;
  }
  const service = { initialize: vi.fn(), ...options.service } as unknown as DeviceSyncService;
  render(
    <AuthContext.Provider
      value={{
        user: { uid: 'user-ada' } as never,
        loading: false,
        error: null,
        signInWithGoogle: vi.fn(),
        signInWithApple: vi.fn(),
        signOut: vi.fn(),
      }}
    >
      <DeviceSyncProvider service={service} loadAdapters={() => Promise.resolve(adapters)}>
        <Probe />
      </DeviceSyncProvider>
    </AuthContext.Provider>,
  );
  await act(() => Promise.resolve());
  return seen;
}

const flush = () => act(() => vi.advanceTimersByTimeAsync(0));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('DeviceSyncProvider drive detection', () => {
  it('lets only the newest detection change the state, and ends the wait of an older one', async () => {
    const first = deferred<string[]>();
    const poll = deferred<string[]>();
    const getDriveRoots = vi
      .fn<() => Promise<string[]>>()
      .mockReturnValueOnce(first.promise)
      .mockReturnValueOnce(poll.promise)
      .mockResolvedValue(['/media/ada/TOLVEK']);
    const sync = await mount({ desktop: true, service: { getDriveRoots } });
    expect(sync.current!.isDetecting).toBe(true);

    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(getDriveRoots).toHaveBeenCalledTimes(2);
    poll.resolve(['/media/ada/TOLVEK']);
    await flush();
    // The older, slower answer comes last and changes nothing.
    first.resolve([]);
    await flush();
    expect(sync.current!.availableRoots).toEqual(['/media/ada/TOLVEK']);
    expect(sync.current!.selectedRoot).toBe('/media/ada/TOLVEK');
    expect(sync.current!.detectionError).toBeNull();
    expect(sync.current!.isDetecting).toBe(false);
    expect(sync.current!.connectionState).toBe('connected');
  });

  it('keeps the chosen drive while it is found and lets it go when it is not', async () => {
    const getDriveRoots = vi
      .fn<() => Promise<string[]>>()
      .mockResolvedValue(['/mnt/TOLVEK', '/media/ada/TOLVEK']);
    const sync = await mount({ desktop: true, service: { getDriveRoots } });
    await flush();
    expect(sync.current!.selectedRoot).toBe('/mnt/TOLVEK');
    act(() => sync.current!.selectRoot('/media/ada/TOLVEK'));

    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(sync.current!.selectedRoot).toBe('/media/ada/TOLVEK');

    getDriveRoots.mockResolvedValue([]);
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(sync.current!.selectedRoot).toBeNull();
    expect(sync.current!.connectionState).toBe('disconnected');
    expect(sync.current!.detectionError).toBe('Connect your Tolvek drive and click retry.');

    getDriveRoots.mockRejectedValue(new Error(''));
    await act(() => sync.current!.refreshDrives());
    expect(sync.current!.detectionError).toBe('Unable to detect Tolvek drive.');
  });

  it('restores the folder picked on an earlier visit in a browser, without polling', async () => {
    const folder = { kind: 'directory', name: 'TOLVEK' } as unknown as FileSystemDirectoryHandle;
    const getDriveRoots = vi.fn();
    const sync = await mount({
      desktop: false,
      service: { getDriveRoots, getStoredDirectoryHandle: () => Promise.resolve(folder) },
    });
    await flush();
    expect(sync.current!.selectedRoot).toBe(folder);
    expect(sync.current!.isConnected).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(15_000));
    expect(getDriveRoots).not.toHaveBeenCalled();
  });

  it('polls only while the window is visible, and a poll that finds the same drives changes nothing', async () => {
    let visibility: DocumentVisibilityState = 'visible';
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
    const getDriveRoots = vi.fn(() => Promise.resolve([]));
    const seen = await mount({ desktop: true, service: { getDriveRoots } });
    await flush();
    const settled = seen.current;
    expect(settled?.detectionError).toBe('Connect your Tolvek drive and click retry.');

    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(getDriveRoots).toHaveBeenCalledTimes(2);
    expect(seen.current).toBe(settled);

    visibility = 'hidden';
    document.dispatchEvent(new Event('visibilitychange'));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(getDriveRoots).toHaveBeenCalledTimes(2);
    visibility = 'visible';
    document.dispatchEvent(new Event('visibilitychange'));
    await flush();
    expect(getDriveRoots).toHaveBeenCalledTimes(3);
    vi.restoreAllMocks();
  });
});

describe('DeviceSyncProvider sync', () => {
  it('keeps the files that were not sent or failed, and records a failed sync', async () => {
    const files = ['a.wav', 'b.wav', 'c.wav'].map((devicePath) => ({
      fullPath: `/mnt/TOLVEK/RECORD/${devicePath}`,
      devicePath,
      folder: devicePath,
      filename: devicePath,
      size: 1,
    }));
    const syncFiles = vi.fn().mockResolvedValue({
      successCount: 1,
      errorCount: 1,
      failedFiles: [{ devicePath: 'b.wav', error: 'Upload failed' }],
      message: 'Synced 1 files (1 failed)',
    });
    const sync = await mount({
      desktop: true,
      service: {
        getDriveRoots: () => Promise.resolve(['/mnt/TOLVEK']),
        listUnsyncedFiles: () => Promise.resolve(files),
        syncFiles,
      },
    });
    await flush();
    await act(() => sync.current!.scanUnsyncedFiles());
    await act(() => sync.current!.syncSelectedFiles(files.slice(0, 2)));
    expect(sync.current!.deviceFiles.map((f) => f.devicePath)).toEqual(['b.wav', 'c.wav']);
    expect(sync.current!.lastSyncResult?.message).toBe('Synced 1 files (1 failed)');
    expect(sync.current!.isSyncing).toBe(false);

    syncFiles.mockRejectedValue(new Error(''));
    await act(() => expect(sync.current!.syncSelectedFiles(files)).rejects.toThrow());
    expect(sync.current!.lastSyncResult).toEqual({
      successCount: 0,
      errorCount: 1,
      failedFiles: [{ devicePath: '', error: 'Sync failed.' }],
      message: 'Sync failed.',
    });
  });
});
