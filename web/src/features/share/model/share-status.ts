// Whether a recording is shared, and until when.
import { isObject } from '../../../lib/chat/normalize';

export interface ShareStatus {
  isShared: boolean;
  shareExpiresAt: string | null;
  isExpired: boolean;
  /** The link itself, when the service includes it with the status. */
  shareLink?: string;
}

export type ShareDuration = '7d' | '30d' | '90d' | 'never';

export const SHARE_DURATIONS: { value: ShareDuration; label: string }[] = [
  { value: '7d', label: '7 days' },
  { value: '30d', label: '30 days' },
  { value: '90d', label: '90 days' },
  { value: 'never', label: 'Indefinitely' },
];

export const durationLabel = (value: ShareDuration) =>
  SHARE_DURATIONS.find((duration) => duration.value === value)?.label ?? value;

const DAY_MS = 86_400_000;
const BOUNDED: { value: ShareDuration; days: number }[] = [
  { value: '7d', days: 7 },
  { value: '30d', days: 30 },
  { value: '90d', days: 90 },
];

/**
 * The offered duration of a link that expires at `expiresAt`: the shortest one that still
 * reaches that time, so asking the service for the link again keeps it about as long-lived.
 */
export function durationOfExpiry(expiresAt: string | null, now = Date.now()): ShareDuration {
  if (!expiresAt) return 'never';
  const left = Date.parse(expiresAt) - now;
  if (Number.isNaN(left)) return 'never';
  return BOUNDED.find((duration) => left <= duration.days * DAY_MS)?.value ?? '90d';
}

export function normalizeShareStatus(raw: unknown): ShareStatus {
  const value = isObject(raw) ? raw : {};
  const status: ShareStatus = {
    isShared: value['isShared'] === true,
    shareExpiresAt: typeof value['shareExpiresAt'] === 'string' ? value['shareExpiresAt'] : null,
    isExpired: value['isExpired'] === true,
  };
  if (typeof value['shareLink'] === 'string' && value['shareLink'] !== '')
    status.shareLink = value['shareLink'];
  return status;
}
