// A speaker of one recording as the transcript-edit service lists it and as the speaker
// store keeps it. Segment counts are never taken from the service: they are counted here
// from the segments shown, so they follow every local edit.
import type { TranscriptSegment } from '../recordings/model/types';
import { isPlaceholderName, labelDisplayName, segmentSpeakerKey } from './display-names';

export interface TranscriptSpeaker {
  id: string;
  speakerId: string;
  label: string;
  name: string | null;
  source: 'seed' | 'user';
  segmentCount: number;
  createdAt?: string;
  updatedAt?: string;
}

const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

/** One speaker of the service's answer; none without an id. */
export function toTranscriptSpeaker(raw: unknown): TranscriptSpeaker | null {
  if (typeof raw !== 'object' || raw === null) return null;
  const fields = raw as Record<string, unknown>;
  const speakerId = text(fields['speakerId']) ?? text(fields['id']);
  if (!speakerId) return null;
  const speaker: TranscriptSpeaker = {
    id: text(fields['id']) ?? speakerId,
    speakerId,
    label: text(fields['label']) ?? speakerId,
    name: typeof fields['name'] === 'string' ? fields['name'] : null,
    source: fields['source'] === 'seed' ? 'seed' : 'user',
    segmentCount: 0,
  };
  const createdAt = text(fields['createdAt']);
  const updatedAt = text(fields['updatedAt']);
  if (createdAt) speaker.createdAt = createdAt;
  if (updatedAt) speaker.updatedAt = updatedAt;
  return speaker;
}

/** The list with each count taken from the segments: by id, else (none by id) by label. */
export function recountSpeakers(
  speakers: TranscriptSpeaker[],
  segments: TranscriptSegment[],
): TranscriptSpeaker[] {
  const counts = new Map<string, number>();
  for (const segment of segments) {
    const key = segmentSpeakerKey(segment);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return speakers.map((speaker) => {
    const segmentCount = counts.get(speaker.speakerId) || counts.get(speaker.label) || 0;
    return segmentCount === speaker.segmentCount ? speaker : { ...speaker, segmentCount };
  });
}

/** Whether the speaker has a real name, in its name or, failing that, in its label. */
export function isNamedSpeaker(speaker: TranscriptSpeaker): boolean {
  if (!isPlaceholderName(speaker.name)) return true;
  return !isPlaceholderName(speaker.label || speaker.speakerId);
}

/**
 * What every screen calls the speaker, the transcript as much as the dialogs: its real
 * name, else its label as people read it ("Speaker 1", never "SPEAKER_01").
 */
export function speakerShownName(speaker: TranscriptSpeaker): string {
  const name = speaker.name?.trim();
  return name && !isPlaceholderName(name)
    ? name
    : labelDisplayName(speaker.label || speaker.speakerId);
}

/** What a picker row shows: the trimmed name, else the label as the picker reads it. */
export function pickerRowName(speaker: TranscriptSpeaker): string {
  return (
    speaker.name?.trim() ||
    (speaker.label ? labelDisplayName(speaker.label, { keepUserLabels: true }) : speaker.speakerId)
  );
}

/** Whether the user added the speaker (rather than the service finding the voice). */
export function isUserAddedSpeaker(speaker: TranscriptSpeaker): boolean {
  return (
    speaker.source === 'user' ||
    speaker.speakerId.startsWith('USER_SPEAKER_') ||
    speaker.label.startsWith('USER_SPEAKER_')
  );
}
