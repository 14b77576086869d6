export type UnlistenFn = () => Promise<void>;

/** What the page can ask of its surroundings; the desktop and the browser each implement it. */
export interface HostBridge {
  readonly desktop: boolean;
  readonly windowLabel: string;
  invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  listen<T>(event: string, handler: (payload: T) => void): Promise<UnlistenFn>;
  emit(event: string, payload?: unknown): Promise<void>;
  emitTo(label: string, event: string, payload?: unknown): Promise<void>;
  ready(): void;
}
