// The service's chat records made safe to show: wrong types fall back to defaults, list
// entries without their id or name are skipped, and an empty list reads as absent.
import type {
  AskMessage,
  AskSession,
  ChatRole,
  MessageFeedback,
  SourceRecording,
  SourceSpeaker,
  SourceTag,
} from './types';

type Json = Record<string, unknown>;

export function isObject(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const text = (value: unknown): string | undefined =>
  typeof value === 'string' ? value : undefined;
const firstText = (...values: unknown[]): string | undefined =>
  values.map(text).find((v) => v !== undefined);

function listOf<T>(value: unknown, normalize: (entry: Json) => T | undefined): T[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const entries = value.flatMap((entry) => {
    const normalized = isObject(entry) ? normalize(entry) : undefined;
    return normalized === undefined ? [] : [normalized];
  });
  return entries.length > 0 ? entries : undefined;
}

export const DEFAULT_SESSION_TITLE = 'New Chat';

export function sessionTitle(title: unknown): string {
  const trimmed = typeof title === 'string' ? title.trim() : '';
  return trimmed === '' ? DEFAULT_SESSION_TITLE : trimmed;
}

function role(value: unknown): ChatRole | null {
  return value === 'user' || value === 'assistant' ? value : null;
}

function feedback(value: unknown): MessageFeedback | undefined {
  return value === 'thumbs_up' || value === 'thumbs_down' || value === null ? value : undefined;
}

export function normalizeSession(raw: Json): AskSession {
  const session: AskSession = {
    id: String(raw['id']),
    title: sessionTitle(raw['title']),
    createdAt: text(raw['createdAt']) ?? '',
    updatedAt: text(raw['updatedAt']) ?? '',
    lastMessageAt: text(raw['lastMessageAt']) ?? null,
    lastMessagePreview: text(raw['lastMessagePreview']) ?? null,
    lastMessageRole: role(raw['lastMessageRole']),
  };
  if (typeof raw['messageCount'] === 'number') session.messageCount = raw['messageCount'];
  return session;
}

export function normalizeSessions(value: unknown): AskSession[] {
  return listOf(value, (raw) => (text(raw['id']) ? normalizeSession(raw) : undefined)) ?? [];
}

export function normalizeSourceTags(value: unknown): SourceTag[] | undefined {
  return listOf(value, (raw) => {
    const tagId = firstText(raw['tagId'], raw['id']);
    const name = firstText(raw['tagName'], raw['name']);
    if (!tagId || !name) return undefined;
    return { tagId, name, color: firstText(raw['tagColor'], raw['color']) ?? null };
  });
}

export function normalizeSourceSpeakers(value: unknown): SourceSpeaker[] | undefined {
  return listOf(value, (raw) => {
    const speakerId = firstText(raw['speakerId'], raw['id']);
    const name = firstText(raw['speakerName'], raw['name']);
    return speakerId && name ? { speakerId, name } : undefined;
  });
}

export function normalizeSourceRecordings(value: unknown): SourceRecording[] | undefined {
  return listOf(value, (raw) => {
    const recordingId = firstText(raw['recordingId'], raw['id']);
    const title = text(raw['title']);
    if (!recordingId || title === undefined) return undefined;
    const source: SourceRecording = {
      recordingId,
      title,
      relevanceScore: typeof raw['relevanceScore'] === 'number' ? raw['relevanceScore'] : 0,
      snippet: text(raw['snippet']) ?? '',
      date: text(raw['date']) ?? new Date().toISOString(),
      speakers: text(raw['speakers']) ?? null,
    };
    const gradient = raw['gradientData'] ?? raw['gradient_data'];
    if (isObject(gradient)) source.gradientData = gradient;
    return source;
  });
}

export function normalizeMessage(raw: Json, sessionId?: string): AskMessage | undefined {
  const id = text(raw['id']);
  if (!id) return undefined;
  const metadata = isObject(raw['metadata']) ? raw['metadata'] : {};
  const message: AskMessage = {
    id,
    sessionId: text(raw['sessionId']) ?? sessionId ?? '',
    role: role(raw['role']) ?? 'assistant',
    content: text(raw['content']) ?? '',
    feedback: feedback(raw['feedback']) ?? feedback(metadata['feedback']) ?? null,
  };
  const createdAt = text(raw['createdAt']);
  const updatedAt = text(raw['updatedAt']);
  const error = text(raw['error']);
  if (createdAt !== undefined) message.createdAt = createdAt;
  if (updatedAt !== undefined) message.updatedAt = updatedAt;
  if (error) message.error = error;
  const tags =
    normalizeSourceTags(raw['sourceTags']) ?? normalizeSourceTags(metadata['sourceTags']);
  const speakers =
    normalizeSourceSpeakers(raw['sourceSpeakers']) ??
    normalizeSourceSpeakers(metadata['sourceSpeakers']);
  const recordings = normalizeSourceRecordings(raw['sourceRecordings']);
  if (tags) message.sourceTags = tags;
  if (speakers) message.sourceSpeakers = speakers;
  if (recordings) message.sourceRecordings = recordings;
  if (Array.isArray(raw['toolsUsed']))
    message.toolsUsed = raw['toolsUsed'].filter((name): name is string => typeof name === 'string');
  if (isObject(raw['toolResults'])) {
    const results = raw['toolResults'];
    message.toolResults = {
      invocations: Array.isArray(results['invocations'])
        ? results['invocations'].filter(isObject)
        : [],
      results: Array.isArray(results['results']) ? results['results'] : [],
    };
  }
  if (Array.isArray(raw['toolCalls'])) message.toolCalls = raw['toolCalls'];
  const toolCallId = text(raw['toolCallId']);
  if (toolCallId !== undefined) message.toolCallId = toolCallId;
  return message;
}

export function normalizeMessages(value: unknown, sessionId?: string): AskMessage[] {
  return listOf(value, (raw) => normalizeMessage(raw, sessionId)) ?? [];
}
