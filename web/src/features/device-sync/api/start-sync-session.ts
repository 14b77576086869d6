// POST /api/v1/sync/initial: opens a sync session for the device. A step of a sync, not
// a call a screen makes, so it has no query options or hook.
import { networkRequester } from '../../../lib/api/network-requester';

export interface SyncSession {
  token?: string;
}

export async function startSyncSession(deviceId: string, bindKey: string): Promise<SyncSession> {
  const { data } = await networkRequester.post<{ data?: SyncSession } | null>(
    '/api/v1/sync/initial',
    { body: { deviceId, bindKey } },
  );
  return data?.data ?? {};
}
