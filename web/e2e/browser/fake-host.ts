// A stand-in for the native host's global in Chromium, so the desktop paths of the
// interface run in an ordinary browser. Commands are answered in this test process by
// `handlers` (an unknown command fails the way the host's table does); events stay in the page.
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Page } from 'playwright-core';

export type CommandHandler = (args: Record<string, unknown>) => unknown;

export interface FakeHostOptions {
  windowLabel?: string;
  handlers?: Record<string, CommandHandler>;
  /**
   * Commands travel as HTTP requests to this process instead of through the browser's
   * driver, which is slow for megabytes of file data. close() ends the server.
   */
  overHttp?: boolean;
}

type Reply = { value?: unknown; error?: string };

// Answers each POST {cmd, args} with the reply of `invoke`; the page is on another port.
async function serveCommands(
  invoke: (cmd: string, args: Record<string, unknown>) => Promise<Reply>,
): Promise<{ url: string; close: () => Promise<void> }> {
  const server = createServer((req, res) => {
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', () => {
      const { cmd, args } = JSON.parse(Buffer.concat(chunks).toString('utf8')) as {
        cmd: string;
        args: Record<string, unknown>;
      };
      void invoke(cmd, args).then((reply) => {
        res.writeHead(200, {
          'Content-Type': 'application/json',
          'Access-Control-Allow-Origin': '*',
        });
        res.end(JSON.stringify(reply));
      });
    });
  });
  await new Promise<void>((listening) => server.listen(0, '127.0.0.1', listening));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}/invoke`,
    close: () => new Promise((closed) => server.close(() => closed())),
  };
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
  const invoke = async (cmd: string, args: Record<string, unknown>): Promise<Reply> => {
    invoked.push({ cmd, args });
    const handler = handlers[cmd];
    if (!handler) return { error: `Command ${cmd} not found` };
    try {
      return { value: (await handler(args)) ?? null };
    } catch (cause) {
      return { error: cause instanceof Error ? cause.message : String(cause) };
    }
  };
  const http = options.overHttp ? await serveCommands(invoke) : undefined;
  if (!http) await page.exposeFunction('__tolvekFakeInvoke', invoke);
  await page.addInitScript(
    ([label, commandUrl]) => {
      type Handler = (payload: unknown) => void;
      const listeners = new Map<string, Set<Handler>>();
      const deliver = (event: string, payload: unknown) => {
        for (const handler of listeners.get(event) ?? []) setTimeout(() => handler(payload), 0);
        return Promise.resolve();
      };
      type Call = (c: string, a: unknown) => Promise<{ value?: unknown; error?: string }>;
      const call: Call = commandUrl
        ? async (cmd, args) => {
            const response = await fetch(commandUrl, {
              method: 'POST',
              body: JSON.stringify({ cmd, args }),
            });
            return (await response.json()) as { value?: unknown; error?: string };
          }
        : (window as unknown as { __tolvekFakeInvoke: Call }).__tolvekFakeInvoke;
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
    },
    [options.windowLabel ?? 'main', http?.url ?? ''] as const,
  );

  return {
    invoked,
    sent,
    /** Ends the command server of `overHttp`. */
    close: () => http?.close() ?? Promise.resolve(),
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
