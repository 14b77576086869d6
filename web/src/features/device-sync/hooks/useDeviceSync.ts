// The recording device's connection as device sync reports it. `DeviceSyncProvider`
// supplies the value; without one the device counts as disconnected.
import { createContext, useContext } from 'react';

export type DeviceConnectionState = 'connected' | 'disconnected';

export type SyncStage = 'scanning' | 'filtering' | 'initializing' | 'uploading' | 'completing';

/** A running sync's progress; the counts and the file are known only while uploading. */
export interface SyncProgress {
  stage: SyncStage;
  message: string;
  total?: number;
  completed?: number;
  currentFile?: string;
}

export interface DeviceSyncContextValue {
  connectionState: DeviceConnectionState;
  /** Set while a sync runs and reports progress. */
  syncProgress?: SyncProgress | null;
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
  return useContext(DeviceSyncContext)?.syncProgress ?? null;
}
