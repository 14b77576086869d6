// A stand-in for the native host's global in Chromium, so the desktop paths of the
// interface run in an ordinary browser. Commands are answered in this test process by
// `handlers` (an unknown command fails the way the host's table does); events stay in the page.
import type { Page } from 'playwright-core';

export type CommandHandler = (args: Record<string, unknown>) => unknown;

export interface FakeHostOptions {
  windowLabel?: string;
  handlers?: Record<string, CommandHandler>;
}

export async function installFakeHost(page: Page, options: FakeHostOptions = {}) {
  const invoked: { cmd: string; args: Record<string, unknown> }[] = [];
  /** Events the page sent to other windows. */
  const sent: { target: string; event: string; payload: unknown }[] = [];
  const handlers = options.handlers ?? {};
  await page.exposeFunction(
    '__tolvekFakeSend',
    (target: string, event: string, payload: unknown) => {
      sent.push({ target, event, payload });
    },
  );
  await page.exposeFunction(
    '__tolvekFakeInvoke',
    async (cmd: string, args: Record<string, unknown>) => {
      invoked.push({ cmd, args });
      const handler = handlers[cmd];
      if (!handler) return { error: `Command ${cmd} not found` };
      try {
        return { value: (await handler(args)) ?? null };
      } catch (cause) {
        return { error: cause instanceof Error ? cause.message : String(cause) };
      }
    },
  );
  await page.addInitScript((label) => {
    type Handler = (payload: unknown) => void;
    const listeners = new Map<string, Set<Handler>>();
    const deliver = (event: string, payload: unknown) => {
      for (const handler of listeners.get(event) ?? []) setTimeout(() => handler(payload), 0);
      return Promise.resolve();
    };
    const call = (
      window as unknown as {
        __tolvekFakeInvoke: (c: string, a: unknown) => Promise<{ value?: unknown; error?: string }>;
      }
    ).__tolvekFakeInvoke;
    // eslint-disable-next-line no-restricted-syntax -- this is the host's global, faked
    Object.defineProperty(window, '__TOLVEK__', {
      value: {
        metadata: { windowLabel: label },
        invoke: async (cmd: string, args?: Record<string, unknown>) => {
          const reply = await call(cmd, args ?? {});
          // The host rejects with its error text as a plain string.
          // eslint-disable-next-line @typescript-eslint/only-throw-error
          if (reply.error !== undefined) throw reply.error;
          return reply.value;
        },
        listen: (event: string, handler: Handler) => {
          const set = listeners.get(event) ?? new Set<Handler>();
          listeners.set(event, set);
          const entry: Handler = (payload) => handler(payload);
          set.add(entry);
          return Promise.resolve(() => {
            set.delete(entry);
            return Promise.resolve();
          });
        },
        emit: (event: string, payload?: unknown) => deliver(event, payload ?? null),
        emitTo: (target: string, event: string, payload?: unknown) =>
          target === label
            ? deliver(event, payload ?? null)
            : (
                window as unknown as {
                  __tolvekFakeSend: (t: string, e: string, p: unknown) => Promise<void>;
                }
              ).__tolvekFakeSend(target, event, payload ?? null),
        ready: () => {},
      },
    });
    (window as unknown as { __tolvekFakeEmit: typeof deliver }).__tolvekFakeEmit = deliver;
  }, options.windowLabel ?? 'main');

  return {
    invoked,
    sent,
    /** Sends a host event to the page, as the host would. */
    emit: (event: string, payload?: unknown) =>
      page.evaluate(
        ([name, value]) =>
          (
            window as unknown as { __tolvekFakeEmit: (e: string, p: unknown) => Promise<void> }
          ).__tolvekFakeEmit(name, value),
        [event, payload ?? null] as const,
      ),
  };
}
