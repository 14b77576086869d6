// Sends a summary's edits to the service one at a time, newest text last, and keeps an
// edit that could not be sent until a later attempt gets it through: nothing typed is
// lost to a failed request, and a slow request never lands after a newer one. Failed edits
// are tried again by themselves, waiting longer after each failure. A discarded text that
// may have reached the service anyway (its request was on its way, or went unanswered) is
// replaced there by the saved text once that request has ended.
import { NetworkRequesterError } from '../../../lib/api/errors';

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
type ReadSummary = (versionId: string) => string | undefined;

/** True for a request that went out and got no answer: the service may have applied it. */
function mayHaveLanded(cause: unknown): boolean {
  return cause instanceof NetworkRequesterError && cause.status === 0;
}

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
  private readSaved: ReadSummary | null = null;
  private keepRestored: WriteSummary | null = null;
  private inFlightVersion: string | null = null;
  /** Versions the service may hold an unconfirmed text of (an attempt went unanswered). */
  private readonly uncertain = new Set<string>();
  /** Versions discarded while their request travelled: checked once it ends. */
  private readonly discardedInFlight = new Set<string>();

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

  /**
   * Where the text the service last took for a version is read, to put it back over a
   * discarded one, and where that saved text is kept until the service has it again.
   */
  restoreWith(read: ReadSummary, keep?: WriteSummary): void {
    this.readSaved = read;
    this.keepRestored = keep ?? null;
  }

  /** Tries again every version whose last attempt failed. */
  retry(): void {
    this.clearTimer();
    if (this.failed.size === 0) return;
    this.failed.clear();
    this.pump();
  }

  /**
   * Forgets a version's unsent text (the user discarded it). Should the service hold it
   * anyway, the saved text goes back: at once after an unanswered attempt, or once the
   * request on its way has ended (a request already sent cannot be called back, and one
   * cut off may still be applied after the saved text).
   */
  discard(versionId: string): void {
    if (!this.unsynced.delete(versionId)) return;
    this.failed.delete(versionId);
    this.events.onUnsyncedChange(new Map(this.unsynced));
    if (this.inFlightVersion === versionId) this.discardedInFlight.add(versionId);
    else if (this.uncertain.has(versionId)) this.restore(versionId);
  }

  /** Sends the saved text again, unless a newer edit is on its way to replace it anyway. */
  private restore(versionId: string): void {
    if (this.unsynced.has(versionId)) return;
    const saved = this.readSaved?.(versionId);
    if (saved === undefined || saved.trim() === '') return;
    this.uncertain.delete(versionId);
    this.unsynced.set(versionId, saved);
    this.events.onUnsyncedChange(new Map(this.unsynced));
    this.keepRestored?.(versionId, saved);
    this.pump();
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
    this.inFlightVersion = versionId;
    this.inFlight = this.send(versionId, markdown).then(
      () => {
        this.failures = 0;
        this.uncertain.delete(versionId);
        const discarded = this.discardedInFlight.delete(versionId);
        // A newer edit made while this one travelled stays unsynced and goes next.
        if (this.unsynced.get(versionId) === markdown) {
          this.writeTaken?.(versionId, markdown);
          this.unsynced.delete(versionId);
          this.events.onUnsyncedChange(new Map(this.unsynced));
          this.events.onSynced(versionId, markdown);
        } else if (discarded) {
          this.restore(versionId);
        }
      },
      (cause: unknown) => {
        if (mayHaveLanded(cause)) this.uncertain.add(versionId);
        if (this.unsynced.get(versionId) === markdown) this.failed.add(versionId);
        this.failures += 1;
        // Nothing of a discarded text is left to fail.
        if (this.unsynced.has(versionId)) this.events.onFailed(versionId, cause);
        if (this.discardedInFlight.delete(versionId) && this.uncertain.has(versionId))
          this.restore(versionId);
      },
    );
    void this.inFlight.finally(() => {
      this.inFlight = null;
      this.inFlightVersion = null;
      this.events.onBusy(false);
      this.pump();
      if (!this.inFlight && this.failed.size > 0) this.scheduleRetry();
    });
  }
}
