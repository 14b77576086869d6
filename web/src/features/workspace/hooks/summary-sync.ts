// Sends a summary's edits to the service one at a time, newest text last, and keeps an
// edit that could not be sent until a later attempt gets it through: nothing typed is
// lost to a failed request, and a slow request never lands after a newer one. Failed edits
// are tried again by themselves, waiting longer after each failure.

export interface SummarySyncEvents {
  /** A request started or ended. */
  onBusy: (busy: boolean) => void;
  /** The service holds the newest text of this version. */
  onSynced: (versionId: string, markdown: string) => void;
  /** A request failed; the text stays unsynced. */
  onFailed: (versionId: string, cause: unknown) => void;
  /** The set of unsynced versions changed. */
  onUnsyncedChange: (unsynced: ReadonlyMap<string, string>) => void;
}

export type SendSummary = (versionId: string, markdown: string) => Promise<void>;
type WriteSummary = (versionId: string, markdown: string) => void;

export const FIRST_RETRY_MS = 2_000;
export const LONGEST_RETRY_MS = 60_000;

/** The wait before the next attempt after `failures` failures in a row: 2 s, 4 s, ... 60 s. */
export function retryDelay(failures: number): number {
  return Math.min(LONGEST_RETRY_MS, FIRST_RETRY_MS * 2 ** Math.max(0, failures - 1));
}

export class SummarySync {
  private readonly unsynced = new Map<string, string>();
  private inFlight: Promise<void> | null = null;
  /** Versions whose last attempt failed: they wait for `retry` or the next edit. */
  private readonly failed = new Set<string>();
  private failures = 0;
  private retryTimer: ReturnType<typeof setTimeout> | null = null;
  private stopped = false;
  private writeTaken: WriteSummary | null = null;

  private readonly send: SendSummary;
  private readonly events: SummarySyncEvents;

  constructor(send: SendSummary, events: SummarySyncEvents) {
    this.send = send;
    this.events = events;
  }

  /** The texts not yet on the service, by version id. */
  pending(): ReadonlyMap<string, string> {
    return this.unsynced;
  }

  save(versionId: string, markdown: string): void {
    this.unsynced.set(versionId, markdown);
    this.failed.delete(versionId);
    this.events.onUnsyncedChange(new Map(this.unsynced));
    this.pump();
  }

  /** Where the newest text of a version goes the moment the service has taken it. */
  writeTakenTo(write: WriteSummary): void {
    this.writeTaken = write;
  }

  /** Tries again every version whose last attempt failed. */
  retry(): void {
    this.clearTimer();
    if (this.failed.size === 0) return;
    this.failed.clear();
    this.pump();
  }

  /** Forgets a version's unsent text (the user discarded it). */
  discard(versionId: string): void {
    if (!this.unsynced.delete(versionId)) return;
    this.failed.delete(versionId);
    this.events.onUnsyncedChange(new Map(this.unsynced));
  }

  /** No more attempts by timer; the owner is going away. */
  stop(): void {
    this.stopped = true;
    this.clearTimer();
  }

  /** Attempts by timer again (the owner is back, as after a remount). */
  resume(): void {
    this.stopped = false;
    if (this.failed.size > 0 && !this.inFlight) this.scheduleRetry();
  }

  private clearTimer(): void {
    if (this.retryTimer !== null) clearTimeout(this.retryTimer);
    this.retryTimer = null;
  }

  private scheduleRetry(): void {
    if (this.stopped || this.retryTimer !== null) return;
    this.retryTimer = setTimeout(() => {
      this.retryTimer = null;
      this.retry();
    }, retryDelay(this.failures));
  }

  /** Resolves once nothing is in flight (for tests and for leaving the page). */
  async settled(): Promise<void> {
    while (this.inFlight) await this.inFlight;
  }

  private next(): [string, string] | undefined {
    for (const entry of this.unsynced) if (!this.failed.has(entry[0])) return entry;
    return undefined;
  }

  private pump(): void {
    if (this.inFlight) return;
    const entry = this.next();
    if (!entry) return;
    const [versionId, markdown] = entry;
    this.events.onBusy(true);
    this.inFlight = this.send(versionId, markdown).then(
      () => {
        this.failures = 0;
        // A newer edit made while this one travelled stays unsynced and goes next.
        if (this.unsynced.get(versionId) === markdown) {
          this.writeTaken?.(versionId, markdown);
          this.unsynced.delete(versionId);
          this.events.onUnsyncedChange(new Map(this.unsynced));
          this.events.onSynced(versionId, markdown);
        }
      },
      (cause: unknown) => {
        if (this.unsynced.get(versionId) === markdown) this.failed.add(versionId);
        this.failures += 1;
        this.events.onFailed(versionId, cause);
      },
    );
    void this.inFlight.finally(() => {
      this.inFlight = null;
      this.events.onBusy(false);
      this.pump();
      if (!this.inFlight && this.failed.size > 0) this.scheduleRetry();
    });
  }
}
