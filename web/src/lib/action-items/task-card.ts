// A task of the hierarchy as a card: its kind, the title and preview the list shows, and
// the dates it is sorted and grouped by. The service fills different fields for different
// kinds of task, so every value is taken from the first place that has it.
import type { ActionItemPayload, GlobalActionItem, TaskCard, TaskType } from './types';

const EMAIL_TYPES = new Set(['draft_email', 'draft-email', 'email']);
const MESSAGE_TYPES = new Set(['send_message', 'send-message', 'message']);

const nonEmpty = (value: string | null | undefined): string | undefined =>
  value === null || value === undefined || value === '' ? undefined : value;

/** A kind name as the service spells it, in any of its forms, as a card type. */
export function taskTypeOf(kind: string | null | undefined): TaskType {
  const normalized = kind?.trim().toLowerCase() ?? '';
  if (EMAIL_TYPES.has(normalized)) return 'draft_email';
  if (MESSAGE_TYPES.has(normalized)) return 'send_message';
  return 'create_reminder';
}

/** Every line trimmed, empty lines dropped; absent when nothing is left. */
export function cleanPreviewText(value: string | null | undefined): string | undefined {
  if (typeof value !== 'string') return undefined;
  const text = value
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line.length > 0)
    .join('\n')
    .trim();
  return text.length > 0 ? text : undefined;
}

function previewOf(
  type: TaskType,
  item: GlobalActionItem,
  payload: ActionItemPayload | undefined,
): string | undefined {
  const email = payload?.email;
  const message = payload?.message;
  const hasDraft = !!(email?.body || email?.subject || message?.body);
  if (type === 'create_reminder' && !hasDraft) return undefined;
  const context = item.metadata?.context;
  const candidates =
    type === 'draft_email'
      ? [email?.body, email?.subject, context, item.description]
      : [message?.body, email?.body, email?.subject, context, item.description];
  for (const candidate of candidates) {
    const cleaned = cleanPreviewText(candidate);
    if (cleaned !== undefined) return cleaned;
  }
  return undefined;
}

/**
 * `meetingTitleOf` gives a recording's title from the user's recording list, or nothing
 * when the list does not hold it.
 */
export function toTaskCard(
  item: GlobalActionItem,
  meetingTitleOf: (recordingId: string) => string | null | undefined = () => undefined,
): TaskCard {
  const metadata = item.metadata ?? undefined;
  const payload = metadata?.payload ?? undefined;
  const type = taskTypeOf(nonEmpty(metadata?.type) ?? item.actionType);
  const title =
    nonEmpty(metadata?.label) ??
    nonEmpty(payload?.reminder?.title) ??
    nonEmpty(item.title) ??
    'Untitled action';
  const card: TaskCard = { id: item.id, type, title };
  const preview = previewOf(type, item, payload);
  if (preview !== undefined && preview.trim().toLowerCase() !== title.trim().toLowerCase()) {
    card.preview = preview;
  }
  const dueDate = nonEmpty(item.dueDate) ?? nonEmpty(payload?.reminder?.dueDateTime);
  if (dueDate !== undefined) card.dueDate = dueDate;
  const priority = nonEmpty(metadata?.priority) ?? nonEmpty(item.priority);
  if (priority !== undefined) card.priority = priority;
  if (nonEmpty(item.createdAt)) card.createdAt = item.createdAt!;
  if (nonEmpty(item.recordedAt)) card.recordedAt = item.recordedAt!;
  if (nonEmpty(item.recordingId)) {
    card.recordingId = item.recordingId!;
    card.meetingTitle = meetingTitleOf(item.recordingId!)?.trim() || 'Untitled meeting';
  }
  if (metadata) card.metadata = metadata;
  if (payload) card.payload = payload;
  return card;
}

/** The text the card's time is read from: created, else recorded, else due. */
export function cardTimeText(card: TaskCard): string | undefined {
  return card.createdAt ?? card.recordedAt ?? card.dueDate;
}
