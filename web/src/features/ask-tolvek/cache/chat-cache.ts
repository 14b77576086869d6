// The desktop's local copy of conversations and their messages, so the chat opens at once.
// In a browser there is no copy: writes do nothing and reads are empty. Reads find nothing
// either while the copy is not the signed-in user's.
//
// Sessions are upserted, never deleted and re-inserted: deleting a session cascades to its
// messages. A replace writes the whole list in one statement and then deletes only the
// sessions missing from it, so every moment in between keeps every cached message.
//
// Messages hang off their session (a foreign key), and several flows write at once: the
// list's replace may have dropped a conversation, or not written it yet, when its messages
// arrive. So a message write brings its session row along when the row is missing, and
// every write that must not be split up is one call: the database serves calls one at a
// time, in order, so no other write lands between its statements.
import {
  getDatabase,
  isoTextOrNow,
  parseJsonColumn,
  toJsonColumn,
} from '../../../lib/local-database';
import {
  isTemporarySessionId,
  type AskMessage,
  type AskSession,
  type SourceRecording,
  type SourceSpeaker,
  type SourceTag,
} from '../../../lib/chat/types';
import { localDataReadable } from '../../../lib/session/local-data-owner';

const SESSION_COLUMNS =
  'id, title, created_at, updated_at, last_message_at, last_message_preview, last_message_role, message_count';
const MESSAGE_COLUMNS =
  'id, session_id, role, content, created_at, updated_at, error, source_recordings_json, ' +
  'source_tags_json, source_speakers_json';

/** The rows to write travel as one JSON list; json_each spreads them over the columns. */
const field = (name: string) => `json_extract(value, '$.${name}')`;

export const ChatCacheStatements = {
  upsertSessions:
    `INSERT INTO ask_tolvek_sessions (${SESSION_COLUMNS}, local_updated_at) ` +
    `SELECT ${SESSION_COLUMNS.split(', ').map(field).join(', ')}, $2 FROM json_each($1) WHERE true ` +
    'ON CONFLICT(id) DO UPDATE SET title = excluded.title, created_at = excluded.created_at, ' +
    'updated_at = excluded.updated_at, last_message_at = excluded.last_message_at, ' +
    'last_message_preview = excluded.last_message_preview, last_message_role = excluded.last_message_role, ' +
    'message_count = excluded.message_count, local_updated_at = excluded.local_updated_at',
  insertMissingSessions:
    `INSERT INTO ask_tolvek_sessions (${SESSION_COLUMNS}, local_updated_at) ` +
    `SELECT ${SESSION_COLUMNS.split(', ').map(field).join(', ')}, $2 FROM json_each($3) WHERE true ` +
    'ON CONFLICT(id) DO NOTHING',
  deleteSessionsNotIn:
    "DELETE FROM ask_tolvek_sessions WHERE id NOT IN (SELECT json_extract(value, '$.id') FROM json_each($1))",
  selectSessions:
    `SELECT ${SESSION_COLUMNS} FROM ask_tolvek_sessions ` +
    'ORDER BY COALESCE(last_message_at, updated_at) DESC, id ASC',
  deleteSession: 'DELETE FROM ask_tolvek_sessions WHERE id = $1',
  upsertMessages:
    `INSERT INTO ask_tolvek_messages (${MESSAGE_COLUMNS}, local_updated_at) ` +
    `SELECT ${MESSAGE_COLUMNS.split(', ').map(field).join(', ')}, $2 FROM json_each($1) WHERE true ` +
    'ON CONFLICT(id) DO UPDATE SET session_id = excluded.session_id, role = excluded.role, ' +
    'content = excluded.content, created_at = excluded.created_at, updated_at = excluded.updated_at, ' +
    'error = excluded.error, source_recordings_json = excluded.source_recordings_json, ' +
    'source_tags_json = excluded.source_tags_json, source_speakers_json = excluded.source_speakers_json, ' +
    'local_updated_at = excluded.local_updated_at',
  deleteMessagesNotIn:
    'DELETE FROM ask_tolvek_messages WHERE session_id = $4 AND ' +
    "id NOT IN (SELECT json_extract(value, '$.id') FROM json_each($1))",
  selectMessages:
    `SELECT ${MESSAGE_COLUMNS} FROM ask_tolvek_messages WHERE session_id = $1 ` +
    'ORDER BY COALESCE(created_at, updated_at, local_updated_at) ASC, id ASC',
  deleteMessages: 'DELETE FROM ask_tolvek_messages WHERE session_id = $1',
} as const;

interface SessionRow {
  id: string;
  title: string | null;
  created_at: string;
  updated_at: string;
  last_message_at: string | null;
  last_message_preview: string | null;
  last_message_role: string | null;
  message_count: number | null;
}

interface MessageRow {
  id: string;
  session_id: string;
  role: string;
  content: string;
  created_at: string | null;
  updated_at: string | null;
  error: string | null;
  source_recordings_json: string | null;
  source_tags_json: string | null;
  source_speakers_json: string | null;
}

const nowSeconds = () => Math.floor(Date.now() / 1000);

export function sessionRow(session: AskSession): SessionRow {
  const created = isoTextOrNow(session.createdAt);
  return {
    id: session.id,
    title: session.title ?? null,
    created_at: created,
    updated_at:
      typeof session.updatedAt === 'string' && session.updatedAt.trim() !== ''
        ? session.updatedAt
        : created,
    last_message_at: session.lastMessageAt ?? null,
    last_message_preview: session.lastMessagePreview ?? null,
    last_message_role: session.lastMessageRole ?? null,
    message_count: session.messageCount ?? null,
  };
}

export function sessionFromRow(row: SessionRow): AskSession {
  const role = row.last_message_role;
  const session: AskSession = {
    id: row.id,
    title: row.title ?? 'New Chat',
    createdAt: row.created_at,
    updatedAt: row.updated_at,
    lastMessageAt: row.last_message_at,
    lastMessagePreview: row.last_message_preview,
    lastMessageRole: role === 'user' || role === 'assistant' ? role : null,
  };
  if (row.message_count !== null) session.messageCount = row.message_count;
  return session;
}

function messageRow(sessionId: string, message: AskMessage): MessageRow {
  return {
    id: message.id,
    session_id: sessionId,
    role: message.role,
    content: message.content,
    created_at: message.createdAt ?? null,
    updated_at: message.updatedAt ?? null,
    error: message.error ?? null,
    source_recordings_json: toJsonColumn(message.sourceRecordings),
    source_tags_json: toJsonColumn(message.sourceTags),
    source_speakers_json: toJsonColumn(message.sourceSpeakers),
  };
}

export function messageFromRow(row: MessageRow): AskMessage {
  const message: AskMessage = {
    id: row.id,
    sessionId: row.session_id,
    role: row.role === 'user' ? 'user' : 'assistant',
    content: row.content,
  };
  if (row.created_at !== null) message.createdAt = row.created_at;
  if (row.updated_at !== null) message.updatedAt = row.updated_at;
  if (row.error !== null) message.error = row.error;
  const recordings = parseJsonColumn<SourceRecording[]>(row.source_recordings_json);
  const tags = parseJsonColumn<SourceTag[]>(row.source_tags_json);
  const speakers = parseJsonColumn<SourceSpeaker[]>(row.source_speakers_json);
  if (recordings) message.sourceRecordings = recordings;
  if (tags) message.sourceTags = tags;
  if (speakers) message.sourceSpeakers = speakers;
  return message;
}

// A conversation the service has not named yet lives only in memory while it is open: a
// cached one could never be renamed or deleted, and would come back after every restart.
const cacheable = (sessions: AskSession[]) =>
  sessions.filter((session) => !isTemporarySessionId(session.id));

export async function getCachedSessions(): Promise<AskSession[]> {
  if (!localDataReadable()) return [];
  const db = await getDatabase();
  if (!db) return [];
  const rows = await db.select<SessionRow>(ChatCacheStatements.selectSessions);
  return cacheable(rows.map(sessionFromRow));
}

export async function upsertCachedSessions(sessions: AskSession[]): Promise<void> {
  const db = await getDatabase();
  const rows = cacheable(sessions).map(sessionRow);
  if (!db || rows.length === 0) return;
  await db.execute(ChatCacheStatements.upsertSessions, [rows, nowSeconds()]);
}

/** The cached list becomes `sessions`; the messages of every session that stays are kept. */
export async function replaceCachedSessions(sessions: AskSession[]): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(
    `${ChatCacheStatements.upsertSessions}; ${ChatCacheStatements.deleteSessionsNotIn}`,
    [cacheable(sessions).map(sessionRow), nowSeconds()],
  );
}

export async function deleteCachedSession(sessionId: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(ChatCacheStatements.deleteMessages, [sessionId]);
  await db.execute(ChatCacheStatements.deleteSession, [sessionId]);
}

export async function getCachedMessages(sessionId: string): Promise<AskMessage[]> {
  if (!localDataReadable()) return [];
  const db = await getDatabase();
  if (!db) return [];
  return (await db.select<MessageRow>(ChatCacheStatements.selectMessages, [sessionId])).map(
    messageFromRow,
  );
}

/**
 * The session's cached messages become `messages` (those with an id). The session row is
 * written first when the cache does not hold it; a row it holds is left as it is.
 */
export async function replaceCachedMessages(
  session: AskSession,
  messages: AskMessage[],
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const rows = messages
    .filter((message) => message.id)
    .map((message) => messageRow(session.id, message));
  await db.execute(
    [
      ChatCacheStatements.insertMissingSessions,
      ChatCacheStatements.upsertMessages,
      ChatCacheStatements.deleteMessagesNotIn,
    ].join('; '),
    [rows, nowSeconds(), [sessionRow(session)], session.id],
  );
}
