import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeHost, installHost } from '../../../platform/fake-host';
import type { DeviceSyncContextValue } from '../hooks/useDeviceSync';
import type { DeviceFile } from '../model/types';

const toasts = vi.hoisted(() => ({ toastSuccess: vi.fn(), toastError: vi.fn() }));
const confirm = vi.hoisted(() => vi.fn());
vi.mock('../../../lib/toast', () => toasts);
vi.mock('../../../platform/system-dialogs', () => ({ systemConfirm: confirm }));

const file = (devicePath: string, size: number): DeviceFile => ({
  fullPath: `/mnt/TOLVEK/RECORD/${devicePath}`,
  devicePath,
  folder: devicePath.split('/')[0]!,
  filename: devicePath.split('/').pop()!,
  size,
});
const FILES = [
  file('2024/REC20240315143005.wav', 160_000),
  file('2024/REC20240316100000.wav', 32_000),
];

function stubSync(overrides: Partial<DeviceSyncContextValue> = {}): DeviceSyncContextValue {
  return {
    adapters: null,
    availableRoots: ['/mnt/TOLVEK'],
    selectedRoot: '/mnt/TOLVEK',
    isConnected: true,
    connectionState: 'connected',
    isDetecting: false,
    detectionError: null,
    refreshDrives: vi.fn(() => Promise.resolve()),
    selectRoot: vi.fn(),
    requestDirectoryAccess: vi.fn(() => Promise.resolve(null)),
    clearStoredDirectory: vi.fn(() => Promise.resolve()),
    deviceFiles: [],
    isLoadingFiles: false,
    scanUnsyncedFiles: vi.fn(() => Promise.resolve([])),
    clearDeviceFiles: vi.fn(),
    deleteDeviceFile: vi.fn(() => Promise.resolve()),
    isSyncing: false,
    progress: null,
    lastSyncResult: null,
    syncSelectedFiles: vi.fn(),
    clearLastSyncResult: vi.fn(),
    ...overrides,
  };
}

async function mountSheet(initial: DeviceSyncContextValue) {
  installHost(createFakeHost());
  const [{ TolvekDriveSyncSheet }, { DeviceSyncContext }] = await Promise.all([
    import('./TolvekDriveSyncSheet'),
    import('../hooks/useDeviceSync'),
  ]);
  const onClose = vi.fn();
  let update!: (next: DeviceSyncContextValue) => void;
  function Harness() {
    const [value, setValue] = useState(initial);
    update = setValue;
    return (
      <DeviceSyncContext.Provider value={value}>
        <TolvekDriveSyncSheet isOpen onClose={onClose} />
      </DeviceSyncContext.Provider>
    );
  }
  render(<Harness />);
  await act(() => Promise.resolve());
  return { onClose, update: (next: DeviceSyncContextValue) => settle(() => update(next)) };
}

/** Runs `step` and lets the effects and promises it starts finish. */
const settle = (step: () => void) =>
  act(() => {
    step();
    return Promise.resolve();
  });

beforeEach(() => vi.clearAllMocks());

describe('TolvekDriveSyncSheet', () => {
  it('scans once on opening and selects everything it found', async () => {
    const scan = vi.fn(() => Promise.resolve(FILES));
    const sync = stubSync({ scanUnsyncedFiles: scan });
    const { update } = await mountSheet(sync);
    await update({ ...sync, deviceFiles: FILES });
    expect(scan).toHaveBeenCalledTimes(1);
    expect(screen.getByText('2 of 2 files • 187.5 KB')).toBeInTheDocument();
    expect(screen.getByText('156.25 KB • 10s • REC20240315143005.wav')).toBeInTheDocument();
    fireEvent.click(screen.getByText('Deselect All'));
    expect(screen.getByText('0 of 2 files • 0 B')).toBeInTheDocument();
    expect(screen.getByText('Done Selection')).toBeDisabled();
  });

  it('says so when nothing is new on the drive', async () => {
    await mountSheet(stubSync());
    expect(toasts.toastSuccess).toHaveBeenCalledWith('All recordings already synced.');
    expect(screen.getByText('All recordings synced')).toBeInTheDocument();
  });

  it('shows the share of files sent while syncing', async () => {
    const sync = stubSync({ deviceFiles: FILES, isSyncing: true });
    const { update } = await mountSheet(sync);
    for (const [completed, percent] of [
      [0, '0%'],
      [1, '33%'],
      [2, '67%'],
    ] as const) {
      await update({
        ...sync,
        progress: { stage: 'uploading', message: '', total: 3, completed, currentFile: 'REC.wav' },
      });
      expect(screen.getByText(percent)).toBeInTheDocument();
    }
    expect(screen.getByText('Current file: REC.wav')).toBeInTheDocument();
    await update({ ...sync, progress: { stage: 'completing', message: 'Finalizing sync...' } });
    expect(screen.queryByText('Sync progress')).not.toBeInTheDocument();
    expect(screen.getByTitle('Close (sync will continue in background)')).toBeEnabled();
  });

  it('deletes a file from the device only after the user agrees', async () => {
    const deleteDeviceFile = vi.fn(() => Promise.resolve());
    await mountSheet(stubSync({ deviceFiles: FILES, deleteDeviceFile }));
    confirm.mockResolvedValueOnce(false).mockResolvedValueOnce(true);
    const [firstDelete] = screen.getAllByTitle('Delete file from device');
    await settle(() => fireEvent.click(firstDelete!));
    expect(confirm).toHaveBeenCalledWith(
      'Delete "REC20240315143005.wav" from the device? This cannot be undone.',
    );
    expect(deleteDeviceFile).not.toHaveBeenCalled();
    await settle(() => fireEvent.click(firstDelete!));
    expect(deleteDeviceFile).toHaveBeenCalledWith(FILES[0]);
    expect(toasts.toastSuccess).toHaveBeenCalledWith('File deleted');
  });

  it('closes when the drive goes away after it was connected', async () => {
    const sync = stubSync({ deviceFiles: FILES });
    const { onClose, update } = await mountSheet(sync);
    await update({
      ...sync,
      selectedRoot: null,
      isConnected: false,
      connectionState: 'disconnected',
      isDetecting: true,
    });
    expect(onClose).not.toHaveBeenCalled();
    await update({
      ...sync,
      selectedRoot: null,
      isConnected: false,
      connectionState: 'disconnected',
    });
    expect(toasts.toastError).toHaveBeenCalledWith('Tolvek drive disconnected.');
    expect(onClose).toHaveBeenCalled();
  });

  it('closes on Escape as on a press beside it, but not while the drive is being read', async () => {
    const sync = stubSync({ deviceFiles: FILES });
    const { onClose, update } = await mountSheet(sync);
    await update({ ...sync, isLoadingFiles: true });
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).not.toHaveBeenCalled();
    await update(sync);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('reports a sync with failures as an error with its message', async () => {
    const syncSelectedFiles = vi.fn(() =>
      Promise.resolve({
        successCount: 1,
        errorCount: 1,
        failedFiles: [],
        message: 'Synced 1 files (1 failed)',
      }),
    );
    const sync = stubSync({
      scanUnsyncedFiles: vi.fn(() => Promise.resolve(FILES)),
      syncSelectedFiles,
    });
    const { update } = await mountSheet(sync);
    await update({ ...sync, deviceFiles: FILES });
    await settle(() => fireEvent.click(screen.getByText('Done Selection')));
    expect(syncSelectedFiles).toHaveBeenCalledWith(FILES);
    expect(toasts.toastError).toHaveBeenCalledWith('Synced 1 files (1 failed)');
  });
});
