// A transcript arrives as plain text or as a list of timed segments.
import type { TranscriptSegment } from './types';

export function normalizeTranscript(value: unknown): TranscriptSegment[] {
  if (value === null || value === undefined) return [];
  if (typeof value === 'string') {
    return value
      .split(/(?:\r?\n)+/)
      .map((line) => line.trim())
      .filter((line) => line.length > 0)
      .map((text, index) => ({ id: `segment-${index}`, text }));
  }
  if (typeof value !== 'object' || Array.isArray(value)) return [];
  const segments = (value as { segments?: unknown }).segments;
  if (!Array.isArray(segments)) return [];
  const result: TranscriptSegment[] = [];
  segments.forEach((segment: unknown, index) => {
    if (typeof segment !== 'object' || segment === null) return;
    const fields = segment as TranscriptSegment;
    const text = fields.text || fields.originalText;
    if (typeof text !== 'string' || text === '') return;
    result.push({ ...fields, text, id: fields.id ?? `segment-${index}` });
  });
  return result;
}
