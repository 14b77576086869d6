// Action items arrive as text, lists, containers or keyed objects, with titles, children
// and message drafts under several names; all of them become one `ActionItem` tree.
import type { ActionItem } from './types';

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const TITLE_KEYS = ['title', 'task', 'summary', 'text', 'description', 'notes', 'nextStep'];
const MESSAGE_TYPES = new Set([
  'send_message',
  'send-message',
  'message',
  'draft_email',
  'draft-email',
  'email',
]);
// With one of these types a drafted message still makes the item a message.
const TYPES_A_MESSAGE_OVERRIDES = new Set(['create_reminder', 'reminder', 'task', 'todo']);

const textOrUndefined = (value: unknown) => (typeof value === 'string' ? value : undefined);

/** Every line trimmed, empty lines dropped; absent when nothing is left. */
function cleanText(value: unknown): string | undefined {
  if (typeof value !== 'string') return undefined;
  const text = value
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line.length > 0)
    .join('\n');
  return text.length > 0 ? text : undefined;
}

function lines(text: string): string[] {
  return text
    .split(/(?:\r?\n)+/)
    .map((line) => line.trim())
    .filter((line) => line.length > 0);
}

export function normalizeActionItem(raw: unknown, fallbackId: string): ActionItem | undefined {
  if (typeof raw === 'string') {
    const title = raw.trim();
    return title ? { id: fallbackId, title, children: [] } : undefined;
  }
  if (!isObject(raw)) return undefined;
  const titleKey = TITLE_KEYS.find((key) => raw[key] !== undefined && raw[key] !== null);
  const title = titleKey === undefined ? undefined : raw[titleKey];
  if (typeof title !== 'string') return undefined;

  const list = (value: unknown): unknown[] => (Array.isArray(value) ? (value as unknown[]) : []);
  const rawChildren = [...list(raw.subtasks), ...list(raw.subitems), ...list(raw.children)];
  const children = rawChildren
    .map((child, index) => normalizeActionItem(child, `${fallbackId}-${index}`))
    .filter((child): child is ActionItem => child !== undefined);

  const payload = raw.payload ?? (isObject(raw.metadata) ? raw.metadata.payload : undefined);
  const email = isObject(payload) && isObject(payload.email) ? payload.email : undefined;
  const message = isObject(payload) && isObject(payload.message) ? payload.message : undefined;
  const rawType =
    textOrUndefined(raw.type)?.toLowerCase() ?? textOrUndefined(raw.actionType)?.toLowerCase();
  const overridable = rawType === undefined || TYPES_A_MESSAGE_OVERRIDES.has(rawType);
  let actionType = rawType;
  if (email && overridable) actionType = 'draft_email';
  else if (message && overridable) actionType = 'send_message';

  const messagePreview =
    cleanText(email?.body) ?? cleanText(message?.body) ?? cleanText(email?.subject);
  const messageLike =
    (actionType !== undefined && MESSAGE_TYPES.has(actionType)) || messagePreview !== undefined;
  const description = textOrUndefined(raw.description) ?? textOrUndefined(raw.notes);

  const item: ActionItem = {
    id: typeof raw.id === 'string' || typeof raw.id === 'number' ? String(raw.id) : fallbackId,
    title,
    children,
  };
  if (actionType !== undefined) item.actionType = actionType;
  if (description !== undefined) item.description = description;
  if (messageLike) {
    const preview = messagePreview ?? cleanText(raw.context) ?? cleanText(description);
    if (preview !== undefined && preview.trim().toLowerCase() !== title.trim().toLowerCase()) {
      item.preview = preview;
    }
  }
  const owner = textOrUndefined(raw.owner) ?? textOrUndefined(raw.assignee);
  if (owner !== undefined) item.owner = owner;
  const dueDate = textOrUndefined(raw.dueDate) ?? textOrUndefined(raw.deadline);
  if (dueDate !== undefined) item.dueDate = dueDate;
  if (typeof raw.status === 'string') item.status = raw.status;
  return item;
}

function normalizeAll(values: unknown[], prefix: string): ActionItem[] {
  return values
    .map((value, index) => normalizeActionItem(value, `${prefix}-${index}`))
    .filter((item): item is ActionItem => item !== undefined);
}

export function normalizeActionItems(value: unknown): ActionItem[] {
  if (value === null || value === undefined) return [];
  if (typeof value === 'string') {
    return lines(value).map((title, index) => ({ id: `text-${index}`, title }));
  }
  if (Array.isArray(value)) return normalizeAll(value, 'array');
  if (!isObject(value)) return [];
  if (Array.isArray(value.actionItems)) return normalizeAll(value.actionItems, 'container');
  // Lists count among the members when numbering, though none of them is an item.
  const members = Object.values(value).filter(
    (member) => typeof member === 'object' && member !== null,
  );
  return normalizeAll(members, 'object');
}
