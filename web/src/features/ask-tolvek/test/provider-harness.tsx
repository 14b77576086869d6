// Test support: the chat provider rendered with a probe that exposes its context, and a
// controllable stand-in for the streaming call.
import { act, render } from '@testing-library/react';
import type { AskTolvekContextValue } from '../../../lib/chat/ask-tolvek-context';
import type { StreamCallbacks, StreamRequest } from '../api/stream-message';

export interface PendingStream {
  request: StreamRequest;
  callbacks: StreamCallbacks;
  finish(): void;
  fail(cause: unknown): void;
}

/** A streamMessage replacement that hands each call to the test. */
export function controllableStream() {
  const streams: PendingStream[] = [];
  const streamMessage = (request: StreamRequest, callbacks: StreamCallbacks) =>
    new Promise<void>((resolve, reject) => {
      streams.push({ request, callbacks, finish: resolve, fail: reject });
      request.signal.addEventListener('abort', () =>
        reject(new DOMException('The operation was aborted.', 'AbortError')),
      );
    });
  return { streams, streamMessage };
}

export async function renderProvider(
  Provider: (props: { children: React.ReactNode }) => React.ReactNode,
  useContextValue: () => AskTolvekContextValue,
) {
  const probe: { current: AskTolvekContextValue | null } = { current: null };
  function Probe() {
    probe.current = useContextValue();
    return null;
  }
  render(
    <Provider>
      <Probe />
    </Provider>,
  );
  await settle();
  const chat = () => {
    if (!probe.current) throw new Error('the provider did not render');
    return probe.current;
  };
  return { chat };
}

/** Runs `work` and lets every promise it started settle inside act. */
export function settle(work: () => unknown = () => {}): Promise<void> {
  return act(() => Promise.resolve(work()).then(() => {}));
}
