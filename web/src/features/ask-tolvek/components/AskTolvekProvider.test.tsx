import { act, cleanup } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAskTolvekContext } from '../../../lib/chat/ask-tolvek-context';
import type { AskSession } from '../../../lib/chat/types';
import { toastError } from '../../../lib/toast';
import { listSessions, type SessionPage } from '../api/list-sessions';
import { deleteSession } from '../api/delete-session';
import { sendMessageFeedback } from '../api/message-feedback';
import { renameSession } from '../api/rename-session';
import { sessionMessages } from '../api/session-messages';
import {
  controllableStream,
  renderProvider,
  settle,
  type PendingStream,
} from '../test/provider-harness';
import { AskTolvekProvider, LOAD_SESSIONS_ERROR } from './AskTolvekProvider';

const stream = controllableStream();

vi.mock('../../../lib/toast', () => ({ toastError: vi.fn(), toastSuccess: vi.fn() }));
vi.mock('../api/list-sessions', () => ({ listSessions: vi.fn(), SESSIONS_PAGE_SIZE: 50 }));
vi.mock('../api/session-messages', () => ({ sessionMessages: vi.fn() }));
vi.mock('../api/rename-session', () => ({ renameSession: vi.fn() }));
vi.mock('../api/delete-session', () => ({ deleteSession: vi.fn() }));
vi.mock('../api/message-feedback', () => ({ sendMessageFeedback: vi.fn() }));
vi.mock('../api/stream-message', () => ({
  streamMessage: (...args: Parameters<typeof stream.streamMessage>) =>
    stream.streamMessage(...args),
}));

function session(id: string, title = `Chat ${id}`): AskSession {
  return {
    id,
    title,
    createdAt: '2025-03-01T10:00:00Z',
    updatedAt: '2025-03-01T10:00:00Z',
    lastMessageAt: null,
    lastMessagePreview: null,
    lastMessageRole: null,
  };
}

function page(sessions: AskSession[], hasMore = false): SessionPage {
  return { sessions, total: sessions.length, hasMore, nextOffset: sessions.length };
}

const render = () => renderProvider(AskTolvekProvider, useAskTolvekContext);

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.mocked(sessionMessages).mockResolvedValue([]);
  stream.streams.length = 0;
});
afterEach(() => {
  vi.useRealTimers();
  vi.clearAllMocks();
});

describe('AskTolvekProvider', () => {
  it('a first load still failing when the provider goes tells nobody', async () => {
    vi.useFakeTimers();
    vi.mocked(listSessions).mockRejectedValue(new Error('503'));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());
    cleanup();
    await act(() => vi.advanceTimersByTimeAsync(1_200));
    expect(listSessions).toHaveBeenCalledTimes(3);
    expect(toastError).not.toHaveBeenCalled();
  });

  it('tries the first load 3 times, 400 and 800 ms apart, then offers the retry', async () => {
    vi.useFakeTimers();
    vi.mocked(listSessions).mockRejectedValue(new Error('503'));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());
    expect(listSessions).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(399));
    expect(listSessions).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(listSessions).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(799));
    expect(listSessions).toHaveBeenCalledTimes(2);
    expect(chat().sessionsLoading).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(listSessions).toHaveBeenCalledTimes(3);
    expect(chat().sessionsError).toBe(LOAD_SESSIONS_ERROR);
    expect(LOAD_SESSIONS_ERROR).toBe('Unable to load conversations. Tap to retry.');
    expect(chat().sessionsLoading).toBe(false);
    expect(toastError).toHaveBeenCalledWith('Unable to load conversations');

    // A second initialise does nothing; the retry loads again.
    vi.mocked(listSessions).mockResolvedValue(page([session('a')]));
    await settle(() => chat().initializeIfNeeded());
    expect(listSessions).toHaveBeenCalledTimes(3);
    await settle(() => chat().retryLoadSessions());
    expect(chat().sessions.map((s) => s.id)).toEqual(['a']);
    expect(chat().sessionsError).toBeNull();
  });

  it('renames: blank and temporary titles refused, a failure rolled back', async () => {
    vi.useFakeTimers();
    vi.mocked(listSessions).mockResolvedValue(page([session('a', 'Old')]));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());

    expect(await chat().handleRenameSession('a', '  ')).toBe(false);
    expect(toastError).toHaveBeenLastCalledWith('Chat name cannot be empty.');
    expect(await chat().handleRenameSession('session-1700000000000', 'Plans')).toBe(false);
    expect(toastError).toHaveBeenLastCalledWith('Send a message before renaming this chat.');
    expect(await chat().handleRenameSession('a', ' Old ')).toBe(true);
    expect(renameSession).not.toHaveBeenCalled();

    vi.mocked(renameSession).mockRejectedValue(new Error('500'));
    let renamed: Promise<boolean> = Promise.resolve(true);
    act(() => {
      renamed = chat().handleRenameSession('a', 'New');
    });
    expect(chat().sessions[0]!.title).toBe('New');
    await act(() => vi.advanceTimersByTimeAsync(1200));
    expect(await renamed).toBe(false);
    expect(renameSession).toHaveBeenCalledTimes(3);
    expect(chat().sessions[0]!.title).toBe('Old');
    expect(toastError).toHaveBeenLastCalledWith('Unable to rename this conversation');
  });

  it('a first question links its conversation, keeps the answer, and rates only named messages', async () => {
    vi.mocked(listSessions).mockResolvedValue(page([]));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());

    let sent: Promise<void> = Promise.resolve();
    act(() => {
      sent = chat().handleSendMessage('  What did we decide?  ');
    });
    const temporary = chat().activeSessionId!;
    expect(temporary).toMatch(/^session-\d+$/);
    expect(chat().isStreaming).toBe(true);
    const [pending] = stream.streams;
    expect(pending!.request).toMatchObject({
      message: 'What did we decide?',
      sessionId: temporary,
    });

    // Pressing send again while the answer streams does nothing.
    await act(() => chat().handleSendMessage('Again'));
    expect(stream.streams).toHaveLength(1);

    act(() => {
      pending!.callbacks.onSessionLinked('s-42');
      pending!.callbacks.onChunk('Hel');
      pending!.callbacks.onChunk('lo');
      pending!.callbacks.onTitleGenerated('s-42', 'Decisions');
    });
    expect(chat().activeSessionId).toBe('s-42');
    expect(chat().sessions.map((s) => [s.id, s.title])).toEqual([['s-42', 'Decisions']]);
    expect(chat().messages.map((m) => m.sessionId)).toEqual(['s-42', 's-42']);
    const localAnswer = chat().messages[1]!;
    await act(() => chat().handleMessageFeedback(localAnswer.id, 'thumbs_up'));
    expect(sendMessageFeedback).not.toHaveBeenCalled();

    act(() => pending!.callbacks.onCompleted({ messageId: 'm-9' }));
    await act(async () => {
      pending!.finish();
      await sent;
    });
    expect(chat().isStreaming).toBe(false);
    expect(chat().messages[1]).toMatchObject({ id: 'm-9', content: 'Hello', isStreaming: false });
    expect(chat().sessions[0]).toMatchObject({
      lastMessagePreview: 'Hello',
      lastMessageRole: 'assistant',
    });
    // No reload of a conversation the answer has just linked.
    expect(sessionMessages).not.toHaveBeenCalled();

    vi.mocked(sendMessageFeedback).mockRejectedValue(new Error('500'));
    await act(() => chat().handleMessageFeedback('m-9', 'thumbs_down'));
    expect(sendMessageFeedback).toHaveBeenCalledWith('m-9', 'thumbs_down');
    expect(chat().messages[1]!.feedback).toBeNull();
    expect(toastError).toHaveBeenLastCalledWith('Unable to send feedback');
  });

  it('a token-limit error blocks the conversation; a new one clears it', async () => {
    vi.mocked(listSessions).mockResolvedValue(page([session('a')]));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());
    act(() => chat().setActiveSessionId('a'));
    await settle();
    act(() => void chat().handleSendMessage('Hi'));
    const [pending] = stream.streams;
    await settle(() => {
      pending!.callbacks.onError({ code: 'TOKEN_LIMIT_EXCEEDED', message: 'Limit' });
      pending!.finish();
    });
    expect(chat().tokenLimitError).toMatchObject({ code: 'TOKEN_LIMIT_EXCEEDED' });
    expect(chat().messages[1]).toMatchObject({ error: 'Limit', isStreaming: false });
    act(() => chat().handleStartNewSession());
    expect(chat().tokenLimitError).toBeNull();
    expect(chat().activeSessionId).toBeNull();
  });

  it.each([
    [
      'an answer the service failed',
      (failed: PendingStream) => failed.fail(new Error('Chat request failed with status 500')),
      'Tolvek could not answer this time.',
    ],
    [
      'a stream cut short before any text',
      (cut: PendingStream) => {
        cut.callbacks.onCompleted({ truncated: true });
        cut.finish();
      },
      'No response was received. Please try again.',
    ],
  ])('%s says so on the answer, and Retry asks once more', async (_case, end, said) => {
    vi.mocked(listSessions).mockResolvedValue(page([session('a')]));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());
    act(() => chat().setActiveSessionId('a'));
    await settle();
    act(() => void chat().handleSendMessage('What did we agree?'));
    const [failed] = stream.streams;
    await settle(() => end(failed!));
    expect(chat().messages).toEqual([
      expect.objectContaining({ role: 'user', content: 'What did we agree?' }),
      expect.objectContaining({
        role: 'assistant',
        error: said,
        retryable: true,
        isStreaming: false,
      }),
    ]);
    expect(toastError).not.toHaveBeenCalled();

    act(() => chat().retryAnswer(chat().messages[1]!.id));
    expect(stream.streams).toHaveLength(2);
    const [, again] = stream.streams;
    await settle(() => {
      again!.callbacks.onChunk('We agreed to ship.');
      again!.callbacks.onCompleted({ messageId: 'm-2' });
      again!.finish();
    });
    expect(chat().messages).toEqual([
      expect.objectContaining({ role: 'user', content: 'What did we agree?' }),
      expect.objectContaining({ role: 'assistant', content: 'We agreed to ship.' }),
    ]);
    expect(chat().messages[1]!.error).toBeUndefined();
  });

  it('a page asked for before a rename or a deletion undoes neither', async () => {
    vi.mocked(listSessions).mockResolvedValue(page([session('a', 'Old'), session('b')]));
    vi.mocked(renameSession).mockResolvedValue(undefined);
    vi.mocked(deleteSession).mockResolvedValue(undefined);
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());

    let answer: (value: SessionPage) => void = () => {};
    vi.mocked(listSessions).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    await settle(() => chat().refreshSessions());
    await settle(() => chat().handleRenameSession('a', 'New'));
    await settle(() => chat().handleDeleteSession('b'));
    await settle(() => answer(page([session('a', 'Old'), session('b')])));
    expect(chat().sessions.map((s) => [s.id, s.title])).toEqual([['a', 'New']]);

    // A page asked for afterwards is the service's word again.
    vi.mocked(listSessions).mockResolvedValue(page([session('a', 'Renamed elsewhere')]));
    await settle(() => chat().refreshSessions());
    expect(chat().sessions.map((s) => s.title)).toEqual(['Renamed elsewhere']);
  });

  it('a refresh keeps an open conversation that the first page does not hold while more pages exist', async () => {
    vi.mocked(listSessions).mockResolvedValue(page([session('a')], true));
    const { chat } = await render();
    await settle(() => chat().initializeIfNeeded());
    act(() => chat().setActiveSessionId('older'));
    await settle(() => chat().refreshSessions());
    expect(chat().activeSessionId).toBe('older');

    vi.mocked(listSessions).mockResolvedValue(page([session('a')], false));
    await settle(() => chat().refreshSessions());
    expect(chat().activeSessionId).toBeNull();
  });
});
