import type { SyncProgress } from './types';

/** Share of the files sent, 0 to 100. */
export function syncProgressPercent({ completed = 0, total = 0 }: SyncProgress): number {
  if (total <= 0) return 0;
  return Math.min(100, Math.max(0, Math.round((completed / total) * 100)));
}
