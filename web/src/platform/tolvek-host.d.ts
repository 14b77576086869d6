// What the native host injects into the top frame of every page before any page script runs.

export interface TolvekHostGlobal {
  metadata: { windowLabel: string };
  /** Rejects with the host's error text as a plain string. */
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => Promise<void>>;
  /** Delivers to every window, this one included. */
  emit(event: string, payload?: unknown): Promise<void>;
  emitTo(label: string, event: string, payload?: unknown): Promise<void>;
  /** The host queues this window's events until the page calls this. */
  ready(): void;
}

declare global {
  interface Window {
    __TOLVEK__?: TolvekHostGlobal;
  }
}
