// What an update check finds, how far its download is, and the answer of a build
// that cannot update.
export interface UpdateResult {
  version: string;
  notes?: string;
  date?: string;
}

export interface UpdateProgress {
  percent: number;
  downloaded: number;
  total: number;
}

// What the host answers in a build without an update key; the host has said so
// once in its log, so the interface shows it where asked and logs nothing more.
export const UPDATES_UNAVAILABLE = 'Updates are not available in this build';

export class UpdatesUnavailableError extends Error {
  constructor() {
    super(UPDATES_UNAVAILABLE);
    this.name = 'UpdatesUnavailableError';
  }
}

export function messageOf(cause: unknown): string {
  return cause instanceof Error ? cause.message : String(cause);
}
