// The recording device's connection as device sync reports it. `DeviceSyncProvider`
// supplies the value; without one the device counts as disconnected.
import { createContext, useContext } from 'react';

export type DeviceConnectionState = 'connected' | 'disconnected';

export interface DeviceSyncContextValue {
  connectionState: DeviceConnectionState;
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
