// The update the last check found, shared by the check (which answers from it for
// a while) and the download (which installs it). Only a found update is kept:
// after "up to date" the next check asks again.
import type { UpdateResult } from './update';

let found: UpdateResult | null = null;
let checkedAt = 0;

export const foundUpdate = (): UpdateResult | null => found;
export const lastCheckTime = (): number => checkedAt;

export function recordCheckStart(now: number): void {
  checkedAt = now;
}

export function keepFoundUpdate(update: UpdateResult | null): void {
  found = update;
}
