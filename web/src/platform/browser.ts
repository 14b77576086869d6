import type { HostBridge } from './bridge';
import { HostUnavailableError } from './errors';

type Handler = (payload: unknown) => void;

// The browser is a single window, "main": events stay inside the page.
export function createBrowserBridge(): HostBridge {
  const handlers = new Map<string, Set<Handler>>();

  const emit = (event: string, payload?: unknown) => {
    // Handlers run after emit() returns, as host events do, each in its own
    // microtask so one that throws neither stops the others nor fails the emitter.
    for (const handler of handlers.get(event) ?? []) queueMicrotask(() => handler(payload));
    return Promise.resolve();
  };

  return {
    desktop: false,
    windowLabel: 'main',
    invoke: (cmd) => Promise.reject(new HostUnavailableError(cmd)),
    listen<T>(event: string, handler: (payload: T) => void) {
      // A fresh wrapper per call, so listening twice with one function needs two unlistens.
      const entry: Handler = (payload) => handler(payload as T);
      let set = handlers.get(event);
      if (!set) handlers.set(event, (set = new Set()));
      set.add(entry);
      return Promise.resolve(() => {
        set.delete(entry);
        return Promise.resolve();
      });
    },
    emit,
    emitTo: (label, event, payload) =>
      label === 'main' ? emit(event, payload) : Promise.resolve(),
    ready: () => {},
  };
}
