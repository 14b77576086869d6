// API keys and webhooks as the developer pages read them, and how their rows read.

export interface ApiKey {
  id: string;
  name: string;
  keyPrefix: string;
  createdAt?: string | null;
  lastUsedAt?: string | null;
  /** The full secret: only in the answer to the key's creation. */
  key?: string;
}

export interface Webhook {
  id: string;
  webhookUrl: string;
  isEnabled: boolean;
  lastTriggeredAt?: string | null;
  lastError?: string | null;
}

const day = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
const dayAndTime = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

function formatted(format: Intl.DateTimeFormat, time: string | null | undefined): string {
  if (!time) return 'Never';
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? 'Never' : format.format(date);
}

export const keyDate = (time: string | null | undefined) => formatted(day, time);
export const triggeredAt = (time: string | null | undefined) => formatted(dayAndTime, time);

/** The address as the delete dialog shows it: cut after 60 characters. */
export function shortAddress(address: string): string {
  return address.length > 60 ? `${address.slice(0, 60)}...` : address;
}
