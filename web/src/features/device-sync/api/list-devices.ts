// GET /api/v1/devices: the user's registered recording devices. A step of a sync, not a
// call a screen makes, so it has no query options or hook.
import { networkRequester } from '../../../lib/api/network-requester';

export interface RegisteredDevice {
  model_string?: string;
}

export async function listDevices(): Promise<RegisteredDevice[]> {
  const { data } = await networkRequester.get<{ devices?: RegisteredDevice[] } | null>(
    '/api/v1/devices',
  );
  return Array.isArray(data?.devices) ? data.devices : [];
}
