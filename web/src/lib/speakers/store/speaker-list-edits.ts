// Changes to a recording's speaker list that can be taken back one by one: each records
// the entry it took out and the one it put in, and undoing swaps them back only where its
// own entry is still there, so other changes made since are kept.
import type { TranscriptSpeaker } from '../transcript-speaker';

export interface SpeakerEntryChange {
  before: TranscriptSpeaker | null;
  after: TranscriptSpeaker | null;
  /** Where `before` stood, for putting back an entry that was removed. */
  position: number;
}

export interface SpeakerListChange {
  list: TranscriptSpeaker[];
  entries: SpeakerEntryChange[];
}

export function replaceSpeaker(
  list: TranscriptSpeaker[],
  speakerId: string,
  fields: Partial<TranscriptSpeaker>,
): SpeakerListChange {
  const position = list.findIndex((speaker) => speaker.speakerId === speakerId);
  const before = list[position];
  if (!before) return { list, entries: [] };
  const after = { ...before, ...fields };
  const next = [...list];
  next[position] = after;
  return { list: next, entries: [{ before, after, position }] };
}

export function appendSpeaker(
  list: TranscriptSpeaker[],
  speaker: TranscriptSpeaker,
): SpeakerListChange {
  return {
    list: [...list, speaker],
    entries: [{ before: null, after: speaker, position: list.length }],
  };
}

export function removeSpeakers(list: TranscriptSpeaker[], speakerIds: string[]): SpeakerListChange {
  const entries: SpeakerEntryChange[] = [];
  list.forEach((speaker, position) => {
    if (speakerIds.includes(speaker.speakerId))
      entries.push({ before: speaker, after: null, position });
  });
  return { list: list.filter((speaker) => !speakerIds.includes(speaker.speakerId)), entries };
}

export function revertSpeakerEntries(
  list: TranscriptSpeaker[],
  entries: SpeakerEntryChange[],
): TranscriptSpeaker[] {
  let next = list;
  for (const { before, after, position } of [...entries].reverse()) {
    if (after) {
      const at = next.indexOf(after);
      if (at < 0) continue;
      next = before
        ? next.map((speaker, i) => (i === at ? before : speaker))
        : next.filter((_, i) => i !== at);
    } else if (before && !next.some((speaker) => speaker.speakerId === before.speakerId)) {
      next = [...next.slice(0, position), before, ...next.slice(position)];
    }
  }
  return next;
}
