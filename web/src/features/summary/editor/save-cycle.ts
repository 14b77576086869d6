// When the editor's Markdown goes to the save callback: 300 ms after the last change, at
// once when the editor loses the focus or goes away, and never twice for the same text.
// Text set from outside is remembered so that the workspace echoing a save is no change.

export const SAVE_DELAY_MS = 300;

export type Incoming = 'unchanged' | 'apply';

export class SaveCycle {
  private lastSaved: string;
  private lastReceived: string;
  private pending: string | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private save: (markdown: string) => void;
  private readonly delayMs: number;

  constructor(content: string, save: (markdown: string) => void, delayMs = SAVE_DELAY_MS) {
    this.save = save;
    this.delayMs = delayMs;
    this.lastSaved = content;
    this.lastReceived = content;
  }

  /** The callback of the latest render. */
  setSave(save: (markdown: string) => void): void {
    this.save = save;
  }

  change(markdown: string): void {
    this.pending = markdown;
    this.cancelTimer();
    this.timer = setTimeout(() => this.flush(), this.delayMs);
  }

  /** Saves the pending text now (on blur and when the editor goes away). */
  flush(): void {
    this.cancelTimer();
    const markdown = this.pending;
    this.pending = null;
    if (markdown === null || markdown === this.lastSaved) return;
    this.lastSaved = markdown;
    this.save(markdown);
  }

  /**
   * Content given from outside. "apply" means the editor must show it. While the user's
   * own edit waits to be saved the outside text is not applied, so a refresh that
   * arrives mid-typing never throws the edit away.
   */
  receive(content: string): Incoming {
    if (content === this.lastReceived) return 'unchanged';
    this.lastReceived = content;
    if (content === this.lastSaved || this.pending !== null) return 'unchanged';
    this.lastSaved = content;
    return 'apply';
  }

  private cancelTimer(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
