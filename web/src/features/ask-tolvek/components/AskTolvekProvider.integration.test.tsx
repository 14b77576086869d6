// The provider with its cache on real SQLite (the host's schema, foreign keys on): writes
// that race each other keep every conversation and message, and nothing of a signed-out
// user is written after the tables are emptied.
import { act } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AskSession } from '../../../lib/chat/types';
import { keepLocalDataFor } from '../../../test/fake-identity';
import { createDesktopTestHost, type DesktopTestHost } from '../../../test/node/desktop-host';
import { controllableStream, renderProvider, settle } from '../test/provider-harness';

const stream = controllableStream();
const firstPage: AskSession[] = [
  {
    id: 'a',
    title: 'Standup',
    createdAt: '2025-03-01T10:00:00Z',
    updatedAt: '2025-03-01T10:00:00Z',
    lastMessageAt: null,
    lastMessagePreview: null,
    lastMessageRole: null,
  },
];

vi.mock('../../../lib/toast', () => ({ toastError: vi.fn() }));
// Each call answers when the test says so.
const pages: (() => void)[] = [];
vi.mock('../api/list-sessions', () => ({
  SESSIONS_PAGE_SIZE: 50,
  listSessions: () =>
    new Promise((resolve) =>
      pages.push(() => resolve({ sessions: firstPage, total: 1, hasMore: false, nextOffset: 1 })),
    ),
}));
vi.mock('../api/session-messages', () => ({
  sessionMessages: (id: string) =>
    Promise.resolve([
      {
        id: 'm1',
        sessionId: id,
        role: 'user',
        content: 'Earlier',
        createdAt: '2025-03-01T10:00:00Z',
      },
    ]),
}));
vi.mock('../api/delete-session', () => ({ deleteSession: () => Promise.resolve() }));
vi.mock('../api/stream-message', () => ({
  streamMessage: (...args: Parameters<typeof stream.streamMessage>) =>
    stream.streamMessage(...args),
}));

let desktop: DesktopTestHost;
beforeEach(async () => {
  desktop = createDesktopTestHost();
  await keepLocalDataFor('user-ada');
  stream.streams.length = 0;
  pages.length = 0;
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => desktop.dispose());

const count = (table: string) =>
  desktop.sql.rows<{ n: number }>(`SELECT COUNT(*) AS n FROM ${table}`)[0]!.n;
const cachedSessions = () =>
  desktop.sql.rows<{ id: string; title: string }>(
    'SELECT id, title FROM ask_tolvek_sessions ORDER BY id',
  );
const cachedMessages = () =>
  desktop.sql.rows<{ id: string; session_id: string }>(
    'SELECT id, session_id FROM ask_tolvek_messages ORDER BY id',
  );

async function renderChat() {
  const { AskTolvekProvider } = await import('./AskTolvekProvider');
  const { useAskTolvekContext } = await import('../../../lib/chat/ask-tolvek-context');
  return renderProvider(AskTolvekProvider, useAskTolvekContext);
}

it('a first page asked for before a new conversation neither drops it nor its messages', async () => {
  const errors = vi.spyOn(console, 'error');
  const { chat } = await renderChat();
  await settle(() => chat().initializeIfNeeded());
  // The first page is still on its way when the question goes out and is answered.
  act(() => void chat().handleSendMessage('Say hello'));
  const [answer] = stream.streams;
  await settle(() => {
    answer!.callbacks.onSessionLinked('chat-1');
    answer!.callbacks.onTitleGenerated('chat-1', 'Greetings');
    answer!.callbacks.onChunk('Hello');
    answer!.callbacks.onCompleted({ messageId: 'm2' });
    answer!.finish();
  });
  await settle(() => pages.shift()!());
  expect(chat().sessions.map((s) => s.id)).toEqual(['chat-1', 'a']);
  expect(chat().activeSessionId).toBe('chat-1');
  expect(cachedSessions()).toEqual([
    { id: 'a', title: 'Standup' },
    { id: 'chat-1', title: 'Greetings' },
  ]);

  // Opened again later, the conversation is read from the service into the cache.
  act(() => chat().handleStartNewSession());
  act(() => chat().setActiveSessionId('chat-1'));
  await vi.waitFor(() => expect(cachedMessages()).toEqual([{ id: 'm1', session_id: 'chat-1' }]));
  expect(errors).not.toHaveBeenCalled();
});

it('an answer that links and names its conversation while the first page is written keeps both', async () => {
  const { chat } = await renderChat();
  await settle(() => chat().initializeIfNeeded());
  act(() => void chat().handleSendMessage('Say hello'));
  const [answer] = stream.streams;
  // The answer links and names its conversation just as the page's write is read back.
  let meanwhile: (() => void) | null = () => {
    answer!.callbacks.onSessionLinked('chat-1');
    answer!.callbacks.onTitleGenerated('chat-1', 'Greetings');
  };
  desktop.commands.set('plugin:sql|select', (args) => {
    if (meanwhile && String(args['query']).includes('FROM ask_tolvek_sessions')) {
      const run = meanwhile;
      meanwhile = null;
      run();
    }
    return desktop.sql.handle('plugin:sql|select', args);
  });
  await settle(() => pages.shift()!());
  await settle(() => {
    answer!.callbacks.onChunk('Hello');
    answer!.callbacks.onCompleted({ messageId: 'm2' });
    answer!.finish();
  });
  expect(meanwhile).toBeNull();
  expect(chat().sessions.map((s) => [s.id, s.title])).toEqual([
    ['chat-1', 'Greetings'],
    ['a', 'Standup'],
  ]);
  expect(cachedSessions()).toEqual([
    { id: 'a', title: 'Standup' },
    { id: 'chat-1', title: 'Greetings' },
  ]);
});

it('a conversation opened before the list arrives keeps its messages in the cache', async () => {
  const errors = vi.spyOn(console, 'error');
  const { chat } = await renderChat();
  await settle(() => chat().initializeIfNeeded());
  act(() => chat().setActiveSessionId('a'));
  await vi.waitFor(() => expect(cachedMessages()).toEqual([{ id: 'm1', session_id: 'a' }]));
  await settle(() => pages.shift()!());
  expect(cachedSessions()).toEqual([{ id: 'a', title: 'Standup' }]);
  expect(cachedMessages()).toEqual([{ id: 'm1', session_id: 'a' }]);
  expect(chat().messages.map((m) => m.content)).toEqual(['Earlier']);
  expect(errors).not.toHaveBeenCalled();
});

it('sign-out in the middle of an answer leaves the chat tables empty', async () => {
  const { emitInPage, InPageEvents } = await import('../../../lib/in-page-events');
  const { wipeLocalDatabase } = await import('../../../lib/recordings/cache/wipe');
  const { chat } = await renderChat();

  await settle(() => chat().initializeIfNeeded());
  await settle(() => pages.shift()!());
  act(() => chat().setActiveSessionId('a'));
  await vi.waitFor(() => expect(count('ask_tolvek_messages')).toBe(1));
  act(() => void chat().handleSendMessage('What next?'));
  const [pending] = stream.streams;
  // A quiet refresh still on its way when the user signs out.
  act(() => chat().refreshSessions());

  // Sign-out as the account session runs it: the event, then the wipe.
  await settle(async () => {
    emitInPage(InPageEvents.AUTH_LOGOUT);
    await wipeLocalDatabase();
  });
  // The answer's last events arrive after the wipe, as a late network read would deliver them.
  await act(async () => {
    pending!.callbacks.onTitleGenerated('a', 'Plans');
    pending!.callbacks.onChunk('Too late');
    pending!.callbacks.onCompleted({ messageId: 'm2' });
    pending!.finish();
    pages.shift()!();
    await new Promise((resolve) => setTimeout(resolve, 50));
  });

  expect(pending!.request.signal.aborted).toBe(true);
  expect(count('ask_tolvek_sessions')).toBe(0);
  expect(count('ask_tolvek_messages')).toBe(0);
  expect(chat()).toMatchObject({
    sessions: [],
    messages: [],
    activeSessionId: null,
    isStreaming: false,
  });
});

describe('a new conversation before the service names it', () => {
  it('is never cached: a failed first question leaves nothing after "New chat" or a restart', async () => {
    const first = await renderChat();
    await settle(() => first.chat().initializeIfNeeded());
    await settle(() => pages.shift()!());
    act(() => void first.chat().handleSendMessage('Say hello'));
    await settle(() => stream.streams[0]!.fail(new Error('offline')));
    expect(cachedSessions()).toEqual([{ id: 'a', title: 'Standup' }]);

    act(() => first.chat().handleStartNewSession());
    expect(first.chat().sessions.map((s) => s.id)).toEqual(['a']);

    const second = await renderChat();
    await settle(() => second.chat().initializeIfNeeded());
    await settle(() => pages.shift()!());
    expect(second.chat().sessions.map((s) => s.id)).toEqual(['a']);
  });

  it('leaves no "New Chat" behind once answered, and deleting the open chat opens a real one', async () => {
    const first = await renderChat();
    await settle(() => first.chat().initializeIfNeeded());
    await settle(() => pages.shift()!());
    act(() => void first.chat().handleSendMessage('Say hello'));
    const [answer] = stream.streams;
    await settle(() => {
      answer!.callbacks.onSessionLinked('chat-1');
      answer!.callbacks.onCompleted({ messageId: 'm2' });
      answer!.finish();
    });
    expect(cachedSessions().map((s) => s.id)).toEqual(['a', 'chat-1']);

    const second = await renderChat();
    await settle(() => second.chat().initializeIfNeeded());
    expect(
      second
        .chat()
        .sessions.map((s) => s.id)
        .sort(),
    ).toEqual(['a', 'chat-1']);
    await settle(() => second.chat().setActiveSessionId('a'));
    await settle(() => second.chat().handleDeleteSession('a'));
    expect(second.chat().activeSessionId).toBe('chat-1');
  });
});
