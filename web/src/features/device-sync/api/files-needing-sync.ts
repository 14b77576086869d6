// POST /api/v1/devices/files: which of the device's paths the service does not have yet.
// A step of a scan, not a call a screen makes, so it has no query options or hook.
import { networkRequester } from '../../../lib/api/network-requester';

export async function filesNeedingSync(devicePaths: string[]): Promise<string[]> {
  const { data } = await networkRequester.post<{ needsSync?: unknown } | null>(
    '/api/v1/devices/files',
    { body: { devicePaths } },
  );
  const needsSync = data?.needsSync;
  return Array.isArray(needsSync) ? needsSync.filter((path) => typeof path === 'string') : [];
}
