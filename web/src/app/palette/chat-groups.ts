// The palette's chat list: conversations newest first, narrowed by the search text and
// grouped by how long ago their last activity was, against the local start of today.
import { sessionSortTime } from '../../features/ask-tolvek/model/sessions';
import type { AskSession } from '../../lib/chat/types';

export type ChatGroupLabel = 'Today' | 'Last 7 Days' | 'Last 30 Days' | 'This Year' | 'Older';

export interface ChatGroup {
  label: ChatGroupLabel;
  sessions: AskSession[];
}

function startOfToday(now: Date): Date {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate());
}

// Calendar days rather than 24-hour steps, so a change of clock does not move the bounds.
function daysBefore(day: Date, days: number): number {
  return new Date(day.getFullYear(), day.getMonth(), day.getDate() - days).getTime();
}

export function groupLabelOf(time: number, now: Date): ChatGroupLabel {
  if (time <= 0) return 'Older';
  const today = startOfToday(now);
  if (time >= today.getTime()) return 'Today';
  if (time >= daysBefore(today, 7)) return 'Last 7 Days';
  if (time >= daysBefore(today, 30)) return 'Last 30 Days';
  if (time >= new Date(now.getFullYear(), 0, 1).getTime()) return 'This Year';
  return 'Older';
}

const ORDER: readonly ChatGroupLabel[] = [
  'Today',
  'Last 7 Days',
  'Last 30 Days',
  'This Year',
  'Older',
];

export function groupChats(sessions: AskSession[], input: string, now: Date): ChatGroup[] {
  const needle = input.trim().toLowerCase();
  const matching = sessions
    .filter((session) =>
      `${session.title ?? ''} ${session.lastMessagePreview ?? ''}`.toLowerCase().includes(needle),
    )
    .map((session) => ({ session, time: sessionSortTime(session) }))
    .sort((a, b) => b.time - a.time);
  const groups = new Map<ChatGroupLabel, AskSession[]>();
  for (const { session, time } of matching) {
    const label = groupLabelOf(time, now);
    groups.set(label, [...(groups.get(label) ?? []), session]);
  }
  return ORDER.filter((label) => groups.has(label)).map((label) => ({
    label,
    sessions: groups.get(label)!,
  }));
}

/** Today the time of day, this year the month and day, before that with the year too. */
export function formatChatTime(time: number, now: Date, locale?: string): string {
  if (time <= 0) return '';
  const date = new Date(time);
  if (time >= startOfToday(now).getTime()) {
    return date.toLocaleTimeString(locale, { hour: 'numeric', minute: '2-digit' });
  }
  if (date.getFullYear() === now.getFullYear()) {
    return date.toLocaleDateString(locale, { month: 'short', day: 'numeric' });
  }
  return date.toLocaleDateString(locale, { month: 'short', day: 'numeric', year: 'numeric' });
}

/** The site's address that opens a conversation in a browser tab of its own. */
export function chatTabAddress(sessionId: string, href: string): string {
  return `${new URL(href).origin}/app/ask/c/${encodeURIComponent(sessionId)}`;
}
