// Test support: a stand-in for the native host's global, installed the way the
// host does it, and a fresh load of host.ts so it sees the global (or its absence).
import { vi } from 'vitest';
import type { TolvekHostGlobal } from './tolvek-host';

type Handler = (payload: unknown) => void;

export function createFakeHost(windowLabel = 'main') {
  const handlers = new Map<string, Set<Handler>>();
  const deliver = (event: string, payload?: unknown) => {
    for (const handler of handlers.get(event) ?? []) handler(payload);
    return Promise.resolve();
  };
  return {
    metadata: { windowLabel },
    invoke: vi.fn<TolvekHostGlobal['invoke']>(() => Promise.resolve(null)),
    listen: vi.fn<TolvekHostGlobal['listen']>((event, handler) => {
      const set = handlers.get(event) ?? new Set<Handler>();
      handlers.set(event, set);
      const entry: Handler = (payload) => handler(payload);
      set.add(entry);
      return Promise.resolve(
        vi.fn(() => {
          set.delete(entry);
          return Promise.resolve();
        }),
      );
    }),
    // This page is the only window the fake knows, so "every window" is this one.
    emit: vi.fn<TolvekHostGlobal['emit']>(deliver),
    emitTo: vi.fn<TolvekHostGlobal['emitTo']>((label, event, payload) =>
      label === windowLabel ? deliver(event, payload) : Promise.resolve(),
    ),
    ready: vi.fn<TolvekHostGlobal['ready']>(),
  } satisfies TolvekHostGlobal;
}

export type FakeHost = ReturnType<typeof createFakeHost>;

/** Installs `host` as the page's host global (none when undefined) and reloads every module. */
export function installHost(host: FakeHost | undefined): void {
  vi.resetModules();
  if (host) window.__TOLVEK__ = host;
  else delete window.__TOLVEK__;
}

export function loadHost(host: FakeHost | undefined) {
  installHost(host);
  return import('./host');
}
