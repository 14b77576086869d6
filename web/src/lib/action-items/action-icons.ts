// The picture beside a task: the user's default app for that kind of task when one is set,
// else a plain picture of the kind. Provider pictures that the interface does not ship
// fail to load, and the card falls back to the kind's picture.
import type { TaskCard } from './types';

export type IconCategory = 'reminder' | 'email' | 'message';

export type DefaultProviders = Partial<Record<IconCategory, string>>;

export const CATEGORY_PICTURES: Record<IconCategory, string> = {
  reminder: '/action-icons/reminder_default.svg',
  email: '/action-icons/email.svg',
  message: '/action-icons/message.svg',
};

export const PROVIDER_PICTURES: Record<string, string> = {
  todoist: '/todoist.png',
  ticktick: '/ticktick.png',
  clickup: '/click-up.png',
  linear: '/Linear.png',
  apple_reminders: '/apple_reminder.png',
  gmail: '/gmail.png',
  imessage: '/i_message.png',
  google_tasks: '/google_tasks.png',
};

/** The kind the icon shows: drafted e-mail or message data wins over the card's type. */
export function iconKindOf(card: Pick<TaskCard, 'type' | 'payload'>): string {
  const email = card.payload?.email;
  if (email && (email.to || email.cc || email.subject || email.body)) return 'draft_email';
  const message = card.payload?.message;
  if (message && (message.body || message.to)) return 'send_message';
  return card.type;
}

export function iconCategoryOf(kind: string): IconCategory {
  if (kind === 'draft_email' || kind === 'draft-email' || kind === 'email') return 'email';
  if (kind === 'send_message' || kind === 'send-message' || kind === 'message') return 'message';
  return 'reminder';
}

/** The picture to try first, and the one to fall back to when it does not load. */
export function actionIconFor(
  card: Pick<TaskCard, 'type' | 'payload'>,
  defaults: DefaultProviders,
): { src: string; fallback: string } {
  const category = iconCategoryOf(iconKindOf(card));
  const fallback = CATEGORY_PICTURES[category];
  const provider = defaults[category];
  const picture = provider === undefined ? undefined : PROVIDER_PICTURES[provider];
  return { src: picture ?? fallback, fallback };
}

/** The app-defaults reply's `defaults`: a list of {category, provider}. */
export function parseDefaultProviders(reply: unknown): DefaultProviders {
  const list =
    typeof reply === 'object' && reply !== null ? (reply as { defaults?: unknown }).defaults : null;
  if (!Array.isArray(list)) return {};
  const defaults: DefaultProviders = {};
  for (const entry of list) {
    if (typeof entry !== 'object' || entry === null) continue;
    const { category, provider } = entry as { category?: unknown; provider?: unknown };
    if (category !== 'reminder' && category !== 'email' && category !== 'message') continue;
    if (typeof provider !== 'string') continue;
    defaults[category] = provider.trim().toLowerCase().replace(/-/g, '_');
  }
  return defaults;
}
