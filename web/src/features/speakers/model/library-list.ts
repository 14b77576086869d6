// The speaker library as listed: searched by display name, named voices first, newest
// first within each section, colours counted on across both sections.
import { paletteColor } from '../../../lib/speakers/palette';
import {
  isTaggedSpeaker,
  userSpeakerDisplayName,
  type UserSpeaker,
} from '../../../lib/speakers/user-speaker';

export interface LibraryRow {
  speaker: UserSpeaker;
  displayName: string;
  color: string;
}

export interface LibrarySections {
  tagged: LibraryRow[];
  untagged: LibraryRow[];
}

const newestFirst = (a: UserSpeaker, b: UserSpeaker) =>
  (Date.parse(b.createdAt ?? '') || 0) - (Date.parse(a.createdAt ?? '') || 0);

export function librarySections(speakers: UserSpeaker[], search: string): LibrarySections {
  const query = search.trim().toLowerCase();
  const matching = speakers.filter(
    (speaker) => !query || userSpeakerDisplayName(speaker).toLowerCase().includes(query),
  );
  const tagged = matching.filter(isTaggedSpeaker).sort(newestFirst);
  const untagged = matching.filter((speaker) => !isTaggedSpeaker(speaker)).sort(newestFirst);
  const row = (speaker: UserSpeaker, position: number): LibraryRow => ({
    speaker,
    displayName: userSpeakerDisplayName(speaker),
    color: paletteColor(position),
  });
  return {
    tagged: tagged.map((speaker, position) => row(speaker, position)),
    untagged: untagged.map((speaker, position) => row(speaker, tagged.length + position)),
  };
}
