// Speakers named in a summary: every name and label a speaker goes by, and which of them a
// click in the text landed on. Longer aliases are tried first, so "Ana Lima" wins over "Ana".
import { listSpeakers, type SpeakerMap } from '../../../lib/recordings/model/speakers';
import type { SpeakerEntry } from '../../../lib/recordings/model/types';

export interface SpeakerAlias {
  alias: string;
  speaker: SpeakerEntry;
}

/** Each alias once (the first speaker using it keeps it), longest first. */
export function speakerAliases(speakers: SpeakerMap | null | undefined): SpeakerAlias[] {
  const seen = new Map<string, SpeakerAlias>();
  for (const speaker of listSpeakers(speakers)) {
    for (const raw of speaker.aliases) {
      const alias = raw.trim();
      if (alias && !seen.has(alias)) seen.set(alias, { alias, speaker });
    }
  }
  return [...seen.values()].sort((a, b) => b.alias.length - a.alias.length);
}

const WORD = /[\p{L}\p{N}_]/u;
const isWordChar = (char: string | undefined) => char !== undefined && WORD.test(char);

/** The alias whose occurrence holds the caret (or touches it), standing as a whole word. */
export function speakerAt(
  text: string,
  offset: number,
  aliases: SpeakerAlias[],
): SpeakerAlias | undefined {
  for (const entry of aliases) {
    for (let at = text.indexOf(entry.alias); at >= 0; at = text.indexOf(entry.alias, at + 1)) {
      const end = at + entry.alias.length;
      if (offset < at || offset > end) continue;
      if (!isWordChar(text[at - 1]) && !isWordChar(text[end])) return entry;
    }
  }
  return undefined;
}
