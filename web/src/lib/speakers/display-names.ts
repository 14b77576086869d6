// How speaker labels read when the speaker has no name of its own. The service labels
// diarised voices "SPEAKER_03", voices it could not place "UNKNOWN" or "TAG_SPEAKER", and
// speakers a user added "USER_SPEAKER_<uuid>".
import type { Speaker, TranscriptSegment } from '../recordings/model/types';

export const USER_SPEAKER_PREFIX = 'USER_SPEAKER_';
export const UNKNOWN_SPEAKER = 'UNKNOWN';

const UNKNOWN_LABELS = new Set([UNKNOWN_SPEAKER, 'TAG_SPEAKER']);

/**
 * The label as people read it. The picker lists user-made speakers under their own label,
 * so two unnamed ones can still be told apart there (`keepUserLabels`).
 */
export function labelDisplayName(
  label: string | null | undefined,
  { keepUserLabels = false }: { keepUserLabels?: boolean } = {},
): string {
  if (!label) return 'Speaker';
  if (UNKNOWN_LABELS.has(label)) return 'Unknown';
  if (label.startsWith(USER_SPEAKER_PREFIX)) return keepUserLabels ? label : 'New Speaker';
  const diarised = /^SPEAKER_(\d+)$/.exec(label);
  if (diarised) return `Speaker ${Number.parseInt(diarised[1] ?? '0', 10)}`;
  return label;
}

/** Names that only stand in for a real one: labels, "Speaker 3", "Speaker a1b2c3". */
export function isPlaceholderName(name: string | null | undefined): boolean {
  const text = (name ?? '').trim();
  if (text === '' || UNKNOWN_LABELS.has(text)) return true;
  if (text.startsWith('SPEAKER_') || text.startsWith(USER_SPEAKER_PREFIX)) return true;
  return /^speaker (\d+|[0-9a-f]{6})$/i.test(text);
}

/** The speaker a segment belongs to: its label, else its speaker, else none. */
export function segmentSpeakerKey(segment: TranscriptSegment): string {
  return segment.speakerLabel || segment.speaker || '';
}

export type SpeakerDisplayMap = Map<string, string>;

/** Label (and key) → the name to show, from a recording detail's `speakers` map. */
export function buildSpeakerDisplayMap(
  speakers: Record<string, Speaker | null | undefined> | null | undefined,
): SpeakerDisplayMap {
  const names: SpeakerDisplayMap = new Map();
  if (!speakers) return names;
  for (const [key, entry] of Object.entries(speakers)) {
    if (!entry || typeof entry !== 'object') continue;
    // A stand-in name ("Speaker 2") is no name, here as in the speaker dialogs.
    const profileName = entry.speakerProfile?.name?.trim();
    const name =
      profileName && !isPlaceholderName(profileName)
        ? profileName
        : labelDisplayName(entry.label || key);
    names.set(key, name);
    if (entry.label && entry.label !== key) names.set(entry.label, name);
  }
  return names;
}

/** The name a segment's speaker is shown under. */
export function segmentSpeakerName(segment: TranscriptSegment, names: SpeakerDisplayMap): string {
  const key = segmentSpeakerKey(segment);
  return names.get(key) ?? labelDisplayName(key);
}
