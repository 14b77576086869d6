// The length of a recording without its pauses, a pause still running included.
export class RecordingClock {
  private startTime = 0;
  private pausedTotal = 0;
  private pauseStart: number | null = null;

  get startedAt(): number {
    return this.startTime;
  }

  start(now: number): void {
    this.startTime = now;
    this.pausedTotal = 0;
    this.pauseStart = null;
  }

  pause(now: number): void {
    this.pauseStart ??= now;
  }

  resume(now: number): void {
    if (this.pauseStart === null) return;
    this.pausedTotal += now - this.pauseStart;
    this.pauseStart = null;
  }

  /** Milliseconds recorded up to `now`. */
  elapsed(now: number): number {
    const running = this.pauseStart === null ? 0 : now - this.pauseStart;
    return Math.max(0, now - this.startTime - this.pausedTotal - running);
  }
}
