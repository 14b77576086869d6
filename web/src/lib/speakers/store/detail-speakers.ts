// The recording detail's `speakers` map, rebuilt from the store's list so that every
// screen of the recording shows the names the store holds.
import type { RecordingDetail, Speaker } from '../../recordings/model/types';
import { isPlaceholderName } from '../display-names';
import type { TranscriptSpeaker } from '../transcript-speaker';

export function speakersMapOf(list: TranscriptSpeaker[]): Record<string, Speaker> {
  const map: Record<string, Speaker> = {};
  for (const speaker of list) {
    // A stand-in name ("Speaker 2") is no name: the label's own reading is shown instead.
    const name = speaker.name?.trim();
    const named = name && !isPlaceholderName(name);
    const entry: Speaker = { label: speaker.label, speakerProfile: named ? { name } : null };
    map[speaker.label] = entry;
    if (speaker.speakerId !== speaker.label) map[speaker.speakerId] = entry;
  }
  return map;
}

export function withSpeakersMap(
  detail: RecordingDetail,
  list: TranscriptSpeaker[],
): RecordingDetail {
  return { ...detail, speakers: speakersMapOf(list) };
}
