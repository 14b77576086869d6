// Device sync's state as every screen sees it. `DeviceSyncProvider` supplies the value;
// without one the device counts as disconnected.
import { createContext, useContext } from 'react';
import type { AdapterSet } from '../adapters/types';
import type { DeviceFile, DriveRoot, SyncProgress, SyncResult } from '../model/types';

export type { SyncProgress, SyncStage } from '../model/types';

export type DeviceConnectionState = 'connected' | 'disconnected';

export interface DeviceSyncContextValue {
  adapters: AdapterSet | null;
  /** Drive roots found (desktop). */
  availableRoots: string[];
  selectedRoot: DriveRoot | null;
  isConnected: boolean;
  connectionState: DeviceConnectionState;
  /** A detection the user waits for is running. */
  isDetecting: boolean;
  detectionError: string | null;
  refreshDrives: (options?: { silent?: boolean }) => Promise<void>;
  selectRoot: (root: DriveRoot | null) => void;
  /** Browser: lets the user pick the drive's folder; null when the user cancelled. */
  requestDirectoryAccess: () => Promise<DriveRoot | null>;
  clearStoredDirectory: () => Promise<void>;
  deviceFiles: DeviceFile[];
  isLoadingFiles: boolean;
  scanUnsyncedFiles: (options?: { silent?: boolean }) => Promise<DeviceFile[]>;
  clearDeviceFiles: () => void;
  deleteDeviceFile: (file: DeviceFile) => Promise<void>;
  isSyncing: boolean;
  progress: SyncProgress | null;
  lastSyncResult: SyncResult | null;
  syncSelectedFiles: (files: DeviceFile[]) => Promise<SyncResult>;
  clearLastSyncResult: () => void;
}

export const DeviceSyncContext = createContext<DeviceSyncContextValue | null>(null);

export function useDeviceSync(): DeviceSyncContextValue {
  const value = useContext(DeviceSyncContext);
  if (!value) throw new Error('useDeviceSync must be used within DeviceSyncProvider');
  return value;
}

export function useDeviceConnectionState(): DeviceConnectionState {
  return useContext(DeviceSyncContext)?.connectionState ?? 'disconnected';
}

/** The running sync's progress, or null (also without a provider). */
export function useSyncProgress(): SyncProgress | null {
  const value = useContext(DeviceSyncContext);
  return value?.isSyncing ? value.progress : null;
}
