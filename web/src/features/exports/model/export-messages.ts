// What the user is told when an export of several recordings ends.
import { plural } from './names';
import type { ExportType, IncludedParts } from './types';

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

const PART_NAMES: Record<ExportType, string> = {
  summary: 'summary',
  actionItems: 'action items',
  transcript: 'transcript',
  mindMap: 'mind map',
  audio: 'audio',
};

/**
 * "It includes: summary, transcript, mind map": the parts asked for that the archive holds,
 * in their order; a part only some of the exported recordings had says for how many,
 * "summary (1 of 2)".
 */
export function includedPartsMessage(
  asked: readonly ExportType[],
  included: IncludedParts,
  recordings: number,
): string {
  const parts = asked.flatMap((type) => {
    const count = included[type] ?? 0;
    if (count === 0) return [];
    return [
      count < recordings ? `${PART_NAMES[type]} (${count} of ${recordings})` : PART_NAMES[type],
    ];
  });
  return `It includes: ${parts.join(', ')}`;
}
