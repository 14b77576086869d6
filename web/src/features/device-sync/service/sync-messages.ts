// The texts a sync reports to the user.
import type { SyncResult } from '../model/types';

/** The error's own message, or `fallback` when it has none. */
export function errorText(cause: unknown, fallback: string): string {
  return cause instanceof Error && cause.message ? cause.message : fallback;
}

export function getErrorMessage(error: unknown): string {
  if (error instanceof Error && error.message !== '') return error.message;
  if (typeof error === 'string' && error.trim() !== '') return error;
  return 'Upload failed';
}

export function syncResultMessage(successes: number, failures: number): string {
  if (failures > 0) return `Synced ${successes} files (${failures} failed)`;
  return `Successfully synced ${successes} file${successes === 1 ? '' : 's'}`;
}

export const NO_FILES_RESULT: SyncResult = {
  successCount: 0,
  errorCount: 0,
  failedFiles: [],
  message: 'No files selected',
};
