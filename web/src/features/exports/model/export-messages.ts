// What the user is told when an export of several recordings ends.
import { plural } from './names';

/** "Exported 3 recordings", or "Exported 2 of 3 recordings" when some failed. */
export function exportedMessage(success: number, failed: number): string {
  return failed === 0
    ? `Exported ${plural(success, 'recording')}`
    : `Exported ${success} of ${success + failed} recordings`;
}

/** Every recording failed: said with the count, never silently. */
export function allFailedMessage(failed: number): string {
  return `Export failed: none of the ${plural(failed, 'recording')} could be exported`;
}
