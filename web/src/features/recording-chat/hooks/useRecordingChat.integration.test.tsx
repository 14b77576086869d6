// The recording chat against the stand-in service: the history as shown, follow-up
// questions chosen by the answer, switching recordings in the middle of an answer, and a
// shared recording's chat kept in the browser.
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startStandin, type RunningStandin } from '../../../../../standin/src/harness.ts';
import chatFixture from '../../../../../standin/fixtures/recording-chat.json';
import { signInWithToken } from '../../../test/fake-identity';
import type { RecordingChatOptions } from './useRecordingChat';
import { queryWrapper, testQueryClient } from '../../../test/query-client';

const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const CALL = 'c7e2a9d4-1b3f-4e8a-8f6c-0d9b5a2e7c13';
let standin: RunningStandin;

beforeAll(async () => {
  standin = await startStandin();
});
afterAll(() => standin?.stop());

beforeEach(async () => {
  await standin.control.reset();
  const token = await standin.control.issueToken('user-ada');
  vi.stubEnv('TOLVEK_SERVICE_URL', standin.origin);
  vi.spyOn(console, 'error').mockImplementation(() => {});
  localStorage.clear();
  await signInWithToken('user-ada', token);
});

afterEach(() => {
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
});

async function renderChat(initial: RecordingChatOptions) {
  const { useRecordingChat } = await import('./useRecordingChat');
  const queryClient = testQueryClient();
  const wrapper = queryWrapper(queryClient);
  return renderHook((options: RecordingChatOptions) => useRecordingChat(options), {
    wrapper,
    initialProps: initial,
  });
}

const contents = (messages: { content: string }[]) => messages.map((m) => m.content);

describe('signed-in recording chat', () => {
  it('shows the history without rewrites and follows a deadline answer with milestone questions', async () => {
    const { result } = await renderChat({ recordingId: PLANNING });
    await waitFor(() =>
      expect(result.current.isLoadingMessages || result.current.isLoadingSession).toBe(false),
    );
    await waitFor(() => expect(result.current.messages).toHaveLength(4));
    expect(contents(result.current.messages)).toEqual([
      'What ships first?',
      'The sync feature ships first in Q3.',
      'Who joins the team?',
      'Two engineers join the sync team.',
    ]);

    act(() => result.current.setInputValue('  When is the deadline?  '));
    await act(() => result.current.sendMessage());
    expect(result.current.inputValue).toBe('');
    expect(result.current.isStreaming).toBe(false);
    expect(result.current.messages.at(-2)?.content).toBe('When is the deadline?');
    const answer = result.current.messages.at(-1)!;
    expect(answer.content).toContain('deadline');
    expect(answer.id).toMatch(/^rmsg-/);
    expect(result.current.suggestions).toEqual([
      'What are the key milestones?',
      'Are there any dependencies?',
    ]);

    const [sent] = await standin.control.requests({ path: '/api/v1/chat/message/stream' });
    expect(sent?.body).toMatchObject({
      recordingId: PLANNING,
      message: 'When is the deadline?',
      sessionId: 'rchat-q3',
      language: 'English (US)',
    });
  });

  it('an answer whose stream ends without any text says so instead of standing as written', async () => {
    await standin.control.setFixture('recording-chat', { ...chatFixture, scenario: 'empty' });
    const { result } = await renderChat({ recordingId: PLANNING });
    await waitFor(() => expect(result.current.messages).toHaveLength(4));
    await act(() => result.current.sendMessage('Anything?'));
    expect(result.current.messages.at(-1)).toMatchObject({
      content: '',
      error: 'No response was received. Please try again.',
      isStreaming: false,
    });
  });

  it('switching A → B in the middle of an answer never shows A under B', async () => {
    await standin.control.setFixture('recording-chat', {
      ...chatFixture,
      scenario: 'slow',
      delayMs: 60,
    });
    const { result, rerender } = await renderChat({ recordingId: PLANNING });
    await waitFor(() => expect(result.current.messages).toHaveLength(4));
    act(() => void result.current.sendMessage('When is the deadline?'));
    await waitFor(() => expect(result.current.messages.at(-1)?.content).not.toBe(''));

    rerender({ recordingId: CALL });
    expect(result.current.isStreaming).toBe(false);
    const seen: string[][] = [];
    for (let i = 0; i < 15; i++) {
      seen.push(contents(result.current.messages));
      await act(() => new Promise((resolve) => setTimeout(resolve, 60)));
    }
    expect(seen.flat()).toEqual([]);
    expect(result.current.session?.recordingId).toBe(CALL);
  });

  it('the service’s suggestions stand before anything is asked; a failed session says so', async () => {
    const { result, rerender } = await renderChat({ recordingId: CALL });
    await waitFor(() =>
      expect(result.current.suggestions).toEqual([
        'What did Lena propose?',
        'Which dates were mentioned?',
      ]),
    );
    rerender({ recordingId: 'not-mine' });
    await waitFor(() =>
      expect(result.current.error).toBe('Unable to start chat. Please try again.'),
    );
  });
});

describe('shared recording chat', () => {
  it('sends the earlier exchange as history without a token, and keeps the chat for a reload', async () => {
    const first = await renderChat({ recordingId: PLANNING, shareToken: 'q3plan' });
    await act(() => first.result.current.sendMessage('What ships first?'));
    await act(() => first.result.current.sendMessage('And then?'));
    first.unmount();

    const requests = await standin.control.requests({ prefix: '/api/v1/chat/' });
    expect(requests.map((r) => r.path)).toEqual([
      '/api/v1/chat/ephemeral/message/stream/shared',
      '/api/v1/chat/ephemeral/message/stream/shared',
    ]);
    expect(requests[1]?.headers['authorization']).toBeUndefined();
    const sent = requests[1]?.body as {
      shareToken: string;
      history: { role: string; content: string }[];
    };
    expect(sent.shareToken).toBe('q3plan');
    expect(sent.history.map((item) => item.role)).toEqual(['user', 'assistant']);
    expect(sent.history[0]?.content).toBe('What ships first?');
    expect(sent.history[1]?.content).toContain('Sync ships first');

    const again = await renderChat({ recordingId: PLANNING, shareToken: 'q3plan' });
    expect(contents(again.result.current.messages)).toHaveLength(4);
    expect(localStorage.getItem(`tolvek_ephemeral_chat_q3plan_${PLANNING}`)).not.toBeNull();
  });

  it('an answer that ends without text is an error and is not kept', async () => {
    await standin.control.setFixture('recording-chat', {
      ...chatFixture,
      sharedScenario: 'empty',
    });
    const { result } = await renderChat({ recordingId: PLANNING, shareToken: 'q3plan' });
    await act(() => result.current.sendMessage('Anything?'));
    expect(result.current.messages.at(-1)?.error).toBeTruthy();
    expect(result.current.error).toBeTruthy();
    expect(localStorage.getItem(`tolvek_ephemeral_chat_q3plan_${PLANNING}`)).toBeNull();
  });
});
