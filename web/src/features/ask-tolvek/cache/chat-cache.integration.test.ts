// The chat cache on real SQLite with the host's schema (foreign keys on), through the
// page's SQL wrapper exactly as the desktop runs it.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { AskMessage, AskSession } from '../../../lib/chat/types';
import { keepLocalDataFor } from '../../../test/fake-identity';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';

let desktop: DesktopTestHost;

beforeEach(async () => {
  desktop = createDesktopTestHost();
  await keepLocalDataFor('user-ada');
});
afterEach(() => desktop.dispose());

const load = () => import('./chat-cache');

function session(id: string, overrides: Partial<AskSession> = {}): AskSession {
  return {
    id,
    title: `Chat ${id}`,
    createdAt: '2025-03-01T10:00:00Z',
    updatedAt: '2025-03-01T10:00:00Z',
    lastMessageAt: null,
    lastMessagePreview: null,
    lastMessageRole: null,
    ...overrides,
  };
}

function message(
  id: string,
  sessionId: string,
  createdAt: string,
  overrides: Partial<AskMessage> = {},
): AskMessage {
  return { id, sessionId, role: 'user', content: `text ${id}`, createdAt, ...overrides };
}

const messageCount = () =>
  desktop.sql.rows<{ n: number }>('SELECT COUNT(*) AS n FROM ask_tolvek_messages')[0]!.n;

describe('chat cache in SQLite', () => {
  it('reads no conversation kept for Ada while Ben is signed in', async () => {
    const cache = await load();
    await cache.replaceCachedMessages(session('a'), [message('m1', 'a', '2025-03-01T10:00:00Z')]);
    const reads = async () => [
      (await cache.getCachedSessions()).length,
      (await cache.getCachedMessages('a')).length,
    ];
    expect(await reads()).toEqual([1, 1]);
    await keepLocalDataFor('user-ada', 'user-ben');
    expect(await reads()).toEqual([0, 0]);
  });

  it('a refresh of the list keeps every cached message of the sessions that stay', async () => {
    const cache = await load();
    await cache.replaceCachedSessions([session('a'), session('b')]);
    await cache.replaceCachedMessages(session('a'), [
      message('m1', 'a', '2025-03-01T10:00:00Z'),
      message('m2', 'a', '2025-03-01T10:01:00Z'),
    ]);
    await cache.replaceCachedMessages(session('b'), [message('m3', 'b', '2025-03-01T10:00:00Z')]);

    // The same sessions with new titles, then a page that no longer holds "b".
    await cache.replaceCachedSessions([session('a', { title: 'Renamed' }), session('b')]);
    expect(messageCount()).toBe(3);
    await cache.replaceCachedSessions([session('a', { title: 'Renamed' }), session('c')]);
    expect((await cache.getCachedSessions()).map((s) => [s.id, s.title])).toEqual([
      ['a', 'Renamed'],
      ['c', 'Chat c'],
    ]);
    expect((await cache.getCachedMessages('a')).map((m) => m.id)).toEqual(['m1', 'm2']);
    expect(await cache.getCachedMessages('b')).toEqual([]);

    // Merging a page and upserting one session never touch messages either.
    await cache.upsertCachedSessions([session('a', { lastMessageAt: '2025-04-01T00:00:00Z' })]);
    expect(messageCount()).toBe(2);
  });

  it('orders sessions by last message, else update time, newest first, ties by id', async () => {
    const cache = await load();
    await cache.replaceCachedSessions([
      session('b', { updatedAt: '2025-03-02T00:00:00Z' }),
      session('a', { updatedAt: '2025-03-02T00:00:00Z' }),
      session('c', { updatedAt: '2025-01-01T00:00:00Z', lastMessageAt: '2025-05-01T00:00:00Z' }),
      session('d', { createdAt: '', updatedAt: '' }),
    ]);
    const sessions = await cache.getCachedSessions();
    expect(sessions.map((s) => s.id)).toEqual(['d', 'c', 'a', 'b']);
    // Blank times were written as now, the update time following the creation time.
    expect(sessions[0]!.createdAt).toBe(sessions[0]!.updatedAt);
    expect(Date.parse(sessions[0]!.createdAt)).toBeGreaterThan(Date.parse('2026-01-01'));
  });

  it('reads back messages with their sources; feedback and tool data are not kept', async () => {
    const cache = await load();
    await cache.replaceCachedSessions([session('a')]);
    const answer = message('m2', 'a', '2025-03-01T10:01:00Z', {
      role: 'assistant',
      error: 'Cut short',
      feedback: 'thumbs_up',
      sourceRecordings: [
        {
          recordingId: 'r1',
          title: 'Standup',
          relevanceScore: 0.5,
          snippet: '',
          date: '2025-01-01',
          speakers: null,
        },
      ],
      sourceTags: [{ tagId: 't', name: 'Work', color: null }],
      toolsUsed: ['web_search'],
      isStreaming: true,
    });
    await cache.replaceCachedMessages(session('a'), [
      message('m1', 'a', '2025-03-01T10:00:00Z'),
      answer,
    ]);
    const kept = { ...answer };
    delete kept.feedback;
    delete kept.toolsUsed;
    delete kept.isStreaming;
    expect(await cache.getCachedMessages('a')).toEqual([
      message('m1', 'a', '2025-03-01T10:00:00Z'),
      kept,
    ]);

    // A replace drops the session's messages it does not hold, and only those.
    await cache.replaceCachedMessages(session('a'), [answer]);
    expect((await cache.getCachedMessages('a')).map((m) => m.id)).toEqual(['m2']);

    desktop.sql.db
      .prepare("UPDATE ask_tolvek_messages SET source_tags_json = '{bad', role = 'system'")
      .run();
    const [read] = await cache.getCachedMessages('a');
    expect(read!.role).toBe('assistant');
    expect(read!.sourceTags).toBeUndefined();
  });

  it('messages of a session the cache lacks bring its row; a row it holds stays', async () => {
    const cache = await load();
    await cache.replaceCachedMessages(session('x', { title: 'From the list' }), [
      message('m1', 'x', '2025-03-01T10:00:00Z'),
    ]);
    await cache.replaceCachedMessages(session('x', { title: 'Older copy' }), [
      message('m1', 'x', '2025-03-01T10:00:00Z'),
      message('m2', 'x', '2025-03-01T10:01:00Z'),
    ]);
    expect((await cache.getCachedSessions()).map((s) => s.title)).toEqual(['From the list']);
    // The list's own row then takes over, and the messages stay with it.
    await cache.replaceCachedSessions([session('x', { title: 'Planning' })]);
    expect((await cache.getCachedSessions()).map((s) => s.title)).toEqual(['Planning']);
    expect((await cache.getCachedMessages('x')).map((m) => m.id)).toEqual(['m1', 'm2']);
  });

  it('deleting a session takes its messages with it', async () => {
    const cache = await load();
    await cache.replaceCachedSessions([session('a'), session('b')]);
    await cache.replaceCachedMessages(session('a'), [message('m1', 'a', '2025-03-01T10:00:00Z')]);
    await cache.replaceCachedMessages(session('b'), [message('m2', 'b', '2025-03-01T10:00:00Z')]);
    await cache.deleteCachedSession('a');
    expect((await cache.getCachedSessions()).map((s) => s.id)).toEqual(['b']);
    expect(messageCount()).toBe(1);
  });
});
