// Holds device sync for the whole window: the adapters, the drive (polled every 5 s on
// the desktop, the remembered folder in a browser), the files of the last scan and the
// running sync, which outlives the sheet it was started from.
import { useCallback, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { everyWhileVisible } from '../../../lib/visibility/while-visible';
import { isDesktop } from '../../../platform/host';
import { loadAdapters as loadPlatformAdapters } from '../adapters/load-adapters';
import type { AdapterSet } from '../adapters/types';
import { DeviceSyncContext, type DeviceSyncContextValue } from '../hooks/useDeviceSync';
import { useDriveDetection } from '../hooks/useDriveDetection';
import type { DeviceFile, DriveRoot, SyncProgress, SyncResult } from '../model/types';
import { deviceSyncService, type DeviceSyncService } from '../service/device-sync-service';
import { errorText } from '../service/sync-messages';

const TAG = '[DeviceSyncContext]';
export const DRIVE_POLL_MS = 5_000;

export function DeviceSyncProvider({
  children,
  service = deviceSyncService,
  loadAdapters = loadPlatformAdapters,
}: {
  children: ReactNode;
  service?: DeviceSyncService;
  loadAdapters?: () => Promise<AdapterSet>;
}) {
  const { user } = useAuth();
  const [adapters, setAdapters] = useState<AdapterSet | null>(null);
  const detection = useDriveDetection(service);
  const { selectedRoot, setSelectedRoot, setDetectionError, refreshDrives } = detection;
  const [deviceFiles, setDeviceFiles] = useState<DeviceFile[]>([]);
  const [isLoadingFiles, setIsLoadingFiles] = useState(false);
  const [isSyncing, setIsSyncing] = useState(false);
  const [progress, setProgress] = useState<SyncProgress | null>(null);
  const [lastSyncResult, setLastSyncResult] = useState<SyncResult | null>(null);
  const userId = user?.uid ?? null;

  useEffect(() => {
    let live = true;
    loadAdapters()
      .then((loaded) => {
        if (!live) return;
        service.initialize(loaded);
        setAdapters(loaded);
      })
      .catch((cause: unknown) => {
        console.error(`${TAG} Failed to initialize adapters:`, cause);
        if (live) setDetectionError('Failed to initialize platform adapters.');
      });
    return () => {
      live = false;
    };
  }, [loadAdapters, service, setDetectionError]);

  useEffect(() => {
    if (!adapters) return;
    if (isDesktop()) {
      void refreshDrives();
      return everyWhileVisible(() => void refreshDrives({ silent: true }), DRIVE_POLL_MS);
    }
    let live = true;
    service
      .getStoredDirectoryHandle()
      .then((handle) => {
        if (live && handle) setSelectedRoot(handle);
      })
      .catch((cause: unknown) => console.warn(`${TAG} Failed to restore directory handle:`, cause));
    return () => {
      live = false;
    };
  }, [adapters, refreshDrives, service, setSelectedRoot]);

  const selectRoot = useCallback(
    (root: DriveRoot | null) => {
      setSelectedRoot(root);
      setDetectionError(null);
    },
    [setSelectedRoot, setDetectionError],
  );

  const requestDirectoryAccess = useCallback(async () => {
    if (!adapters) throw new Error('Adapters not initialized');
    if (isDesktop()) {
      console.log(`${TAG} Desktop mode - skipping file picker`);
      return null;
    }
    try {
      const handle = await service.requestDirectoryAccess();
      if (handle) {
        setSelectedRoot(handle);
        setDetectionError(null);
      }
      return handle;
    } catch (cause) {
      console.error(`${TAG} Failed to request directory access:`, cause);
      setDetectionError(errorText(cause, 'Failed to access directory'));
      throw cause;
    }
  }, [adapters, service, setSelectedRoot, setDetectionError]);

  const clearStoredDirectory = useCallback(async () => {
    try {
      await service.clearStoredDirectoryHandle();
      setSelectedRoot(null);
      setDeviceFiles([]);
      setDetectionError(null);
    } catch (cause) {
      console.error(`${TAG} Failed to clear stored directory:`, cause);
    }
  }, [service, setSelectedRoot, setDetectionError]);

  const scanUnsyncedFiles = useCallback(
    async ({ silent = false }: { silent?: boolean } = {}) => {
      if (!userId) throw new Error('Please sign in to sync recordings.');
      const root = selectedRoot;
      if (!root)
        throw new Error(
          'No Tolvek drive detected. Please connect your drive or select a directory.',
        );
      if (!silent) setIsLoadingFiles(true);
      setDeviceFiles([]);
      setProgress({ stage: 'scanning', message: 'Scanning Tolvek drive...' });
      try {
        const files = await service.listUnsyncedFiles(root, setProgress);
        setDeviceFiles(files);
        return files;
      } finally {
        setProgress(null);
        if (!silent) setIsLoadingFiles(false);
      }
    },
    [service, userId, selectedRoot],
  );

  const syncSelectedFiles = useCallback(
    async (files: DeviceFile[]) => {
      const uid = userId;
      if (!uid) throw new Error('Please sign in to sync recordings.');
      setIsSyncing(true);
      setLastSyncResult(null);
      setProgress({ stage: 'initializing', message: 'Starting sync...' });
      try {
        const result = await service.syncFiles(files, uid, setProgress);
        setLastSyncResult(result);
        const sent = new Set(files.map((file) => file.devicePath));
        const failed = new Set(result.failedFiles.map((file) => file.devicePath));
        setDeviceFiles((current) =>
          current.filter((file) => !sent.has(file.devicePath) || failed.has(file.devicePath)),
        );
        await refreshDrives({ silent: true }).catch(() => undefined);
        return result;
      } catch (cause) {
        const message = errorText(cause, 'Sync failed.');
        setLastSyncResult({
          successCount: 0,
          errorCount: 1,
          failedFiles: [{ devicePath: '', error: message }],
          message,
        });
        throw cause;
      } finally {
        setIsSyncing(false);
        setProgress(null);
      }
    },
    [service, userId, refreshDrives],
  );

  const deleteDeviceFile = useCallback(
    async (file: DeviceFile) => {
      await service.deleteFile(file);
      setDeviceFiles((current) => current.filter((kept) => kept.devicePath !== file.devicePath));
    },
    [service],
  );

  const clearDeviceFiles = useCallback(() => setDeviceFiles([]), []);
  const clearLastSyncResult = useCallback(() => setLastSyncResult(null), []);

  const value = useMemo<DeviceSyncContextValue>(
    () => ({
      adapters,
      availableRoots: detection.availableRoots,
      selectedRoot,
      isConnected: selectedRoot !== null,
      connectionState: selectedRoot !== null ? 'connected' : 'disconnected',
      isDetecting: detection.isDetecting,
      detectionError: detection.detectionError,
      refreshDrives,
      selectRoot,
      requestDirectoryAccess,
      clearStoredDirectory,
      deviceFiles,
      isLoadingFiles,
      scanUnsyncedFiles,
      clearDeviceFiles,
      deleteDeviceFile,
      isSyncing,
      progress,
      lastSyncResult,
      syncSelectedFiles,
      clearLastSyncResult,
    }),
    [
      adapters,
      detection.availableRoots,
      detection.isDetecting,
      detection.detectionError,
      selectedRoot,
      refreshDrives,
      selectRoot,
      requestDirectoryAccess,
      clearStoredDirectory,
      deviceFiles,
      isLoadingFiles,
      scanUnsyncedFiles,
      clearDeviceFiles,
      deleteDeviceFile,
      isSyncing,
      progress,
      lastSyncResult,
      syncSelectedFiles,
      clearLastSyncResult,
    ],
  );

  return <DeviceSyncContext.Provider value={value}>{children}</DeviceSyncContext.Provider>;
}
