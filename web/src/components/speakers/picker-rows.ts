// What the speaker picker lists for a search: the recording's named speakers, speakers
// known from the user's other recordings, and whether the text may become a new speaker.
import { sortByName } from '../../lib/speakers/order';
import {
  isNamedSpeaker,
  pickerRowName,
  type TranscriptSpeaker,
} from '../../lib/speakers/transcript-speaker';
import type { UserSpeaker } from '../../lib/speakers/user-speaker';

export interface PickerRows {
  inRecording: TranscriptSpeaker[];
  recentlyUsed: UserSpeaker[];
  /** The trimmed search text when it names no listed speaker; none otherwise. */
  createName: string | null;
}

const lower = (text: string | null | undefined) => (text ?? '').trim().toLowerCase();

export function pickerRows(
  speakers: TranscriptSpeaker[],
  globalSpeakers: UserSpeaker[],
  search: string,
): PickerRows {
  const query = lower(search);
  const inRecording = sortByName(
    speakers.filter(
      (speaker) => isNamedSpeaker(speaker) && lower(speaker.name || speaker.label).includes(query),
    ),
    (speaker) => speaker.name || speaker.label,
  );
  const ids = new Set(speakers.map((speaker) => speaker.speakerId));
  const names = new Set(speakers.map((speaker) => lower(speaker.name)).filter(Boolean));
  const recentlyUsed = sortByName(
    globalSpeakers.filter(
      (speaker) =>
        Boolean(speaker.name?.trim()) &&
        speaker.recordingIds.length > 0 &&
        !ids.has(speaker.speakerId) &&
        !names.has(lower(speaker.name)) &&
        lower(speaker.name).includes(query),
    ),
    (speaker) => speaker.name ?? '',
  );
  const taken = [
    ...speakers.flatMap((speaker) => [
      lower(speaker.name),
      lower(speaker.label),
      lower(pickerRowName(speaker)),
    ]),
    ...globalSpeakers.map((speaker) => lower(speaker.name)),
  ];
  const createName = query !== '' && !taken.includes(query) ? search.trim() : null;
  return { inRecording, recentlyUsed, createName };
}
