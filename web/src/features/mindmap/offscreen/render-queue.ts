// Drawings the exports ask for, taken one at a time: the off-screen renderer shows the job at
// the head of the queue, captures it and hands it back, and only then draws the next one, so
// a long export never holds more than one drawn map in the page.
import type { MapDrawing } from '../model/drawing';

export interface RenderJob {
  readonly id: number;
  readonly drawing: MapDrawing;
  /** Takes the picture from the drawn copy once it has settled. */
  readonly capture: (element: HTMLElement) => Promise<unknown>;
}

interface QueuedJob extends RenderJob {
  resolve(value: unknown): void;
  reject(cause: unknown): void;
}

/** A capture that never ends (a stuck image, a starved page) gives up after this long. */
export const RENDER_TIMEOUT_MS = 120_000;

export class RenderQueue {
  private readonly waiting: QueuedJob[] = [];
  private head: QueuedJob | null = null;
  private timer: ReturnType<typeof setTimeout> | undefined;
  private nextId = 1;
  private readonly listeners = new Set<() => void>();
  private readonly timeoutMs: number;

  constructor(timeoutMs: number = RENDER_TIMEOUT_MS) {
    this.timeoutMs = timeoutMs;
  }

  /** Draws `drawing` off screen and answers what `capture` takes from it. Fails when no
   * renderer is mounted, when the capture fails, or when it takes longer than the timeout. */
  render<T>(drawing: MapDrawing, capture: (element: HTMLElement) => Promise<T>): Promise<T> {
    if (this.listeners.size === 0)
      return Promise.reject(new Error('The mind-map renderer is not mounted'));
    return new Promise<T>((resolve, reject) => {
      this.waiting.push({
        id: this.nextId++,
        drawing,
        capture,
        resolve: (value) => resolve(value as T),
        reject,
      });
      if (!this.head) this.advance();
    });
  }

  /** The job being drawn, or null when there is none. */
  readonly current = (): RenderJob | null => this.head;

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
      // With no renderer left nothing would ever draw what waits.
      if (this.listeners.size === 0) this.abandonAll();
    };
  };

  /** The renderer's answer for `job`; an answer for a job that already timed out is dropped. */
  complete(job: RenderJob, value: unknown): void {
    if (this.head?.id !== job.id) return;
    this.head.resolve(value);
    this.advance();
  }

  fail(job: RenderJob, cause: unknown): void {
    if (this.head?.id !== job.id) return;
    this.head.reject(cause);
    this.advance();
  }

  private advance(): void {
    clearTimeout(this.timer);
    this.head = this.waiting.shift() ?? null;
    const head = this.head;
    if (head) {
      this.timer = setTimeout(
        () => this.fail(head, new Error('Mind map render timed out')),
        this.timeoutMs,
      );
    }
    for (const listener of this.listeners) listener();
  }

  private abandonAll(): void {
    const gone = new Error('The mind-map renderer is not mounted');
    for (const job of this.waiting.splice(0)) job.reject(gone);
    if (this.head) this.fail(this.head, gone);
  }
}

/** The queue the app's one off-screen renderer draws from. */
export const offscreenRenders = new RenderQueue();
