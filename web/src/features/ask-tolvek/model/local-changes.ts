// A page of conversations is a picture of the service from when its request went out.
// Conversations created, changed or deleted here after that moment are newer than the
// page, and the page must not undo them: a new conversation would vanish from the list and
// from the cache (taking its cached messages along), a deleted one would come back.
import type { AskSession } from '../../../lib/chat/types';

export class LocalChanges {
  private clock = 0;
  private readonly changed = new Map<string, number>();
  private readonly removed = new Map<string, number>();

  /** Taken when a request goes out; later changes are newer than its answer. */
  mark(): number {
    return this.clock;
  }

  changedSession(id: string): void {
    this.changed.set(id, ++this.clock);
    this.removed.delete(id);
  }

  removedSession(id: string): void {
    this.removed.set(id, ++this.clock);
    this.changed.delete(id);
  }

  /** A removal that did not happen after all. */
  restoredSession(id: string): void {
    this.removed.delete(id);
  }

  changedSince(id: string, mark: number): boolean {
    return (this.changed.get(id) ?? -1) > mark;
  }

  removedSince(id: string, mark: number): boolean {
    return (this.removed.get(id) ?? -1) > mark;
  }

  clear(): void {
    this.changed.clear();
    this.removed.clear();
  }
}

/**
 * The page with what happened here since `mark`: sessions removed since are left out, and
 * the local copies of `local` take the place of the page's (or join it).
 */
export function pageWithLocalChanges(
  page: AskSession[],
  local: AskSession[],
  changes: LocalChanges,
  mark: number,
): AskSession[] {
  const localById = new Map(local.map((s) => [s.id, s]));
  const merged = page
    .filter((s) => !changes.removedSince(s.id, mark))
    .map((s) => localById.get(s.id) ?? s);
  const onPage = new Set(merged.map((s) => s.id));
  return [...merged, ...local.filter((s) => !onPage.has(s.id))];
}
