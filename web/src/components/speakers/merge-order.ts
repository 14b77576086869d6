// The order of the merge dialog's list and the speaker whose name survives a merge.
import { compareNames } from '../../lib/speakers/order';

export interface MergeCandidate {
  speakerId: string;
  label: string;
  name?: string | null;
}

const hasName = (speaker: MergeCandidate) => Boolean(speaker.name?.trim());
export const mergeCandidateName = (speaker: MergeCandidate) =>
  speaker.name?.trim() || speaker.label;

/** Named speakers first, then by name (else label) as people sort names. */
export function sortMergeCandidates(speakers: MergeCandidate[]): MergeCandidate[] {
  return [...speakers].sort((a, b) => {
    if (hasName(a) !== hasName(b)) return hasName(a) ? -1 : 1;
    return compareNames(mergeCandidateName(a), mergeCandidateName(b));
  });
}

/** The first selected speaker with a name, in the order given; else the first selected. */
export function preselectFinalSpeaker(
  speakers: MergeCandidate[],
  selected: Set<string>,
): string | null {
  const chosen = speakers.filter((speaker) => selected.has(speaker.speakerId));
  return (chosen.find(hasName) ?? chosen[0])?.speakerId ?? null;
}
