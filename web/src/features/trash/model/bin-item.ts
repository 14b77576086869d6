// A deleted recording as the recycle bin lists it, and how its row reads.

export interface BinItem {
  id: string;
  original_id: string;
  name: string;
  deleted_at: string;
  duration?: number;
  days_remaining: number;
}

export interface BinPage {
  items: BinItem[];
  total: number;
}

/** Minutes (not capped at 60), a colon and two-digit seconds; nothing for 0 or absent. */
export function binDuration(seconds: number | undefined): string | null {
  if (!seconds) return null;
  const whole = Math.floor(seconds);
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

const day = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', year: 'numeric' });

export function deletedOn(time: string): string {
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? time : day.format(date);
}
