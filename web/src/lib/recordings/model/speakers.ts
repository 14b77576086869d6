// Speakers are labelled by the service ("SPEAKER_01"), by number ("Speaker 3") or by the
// user ("USER_SPEAKER_<id>"); texts written before a speaker was named still carry those
// labels, so names are put in wherever a label or its usual spellings appear.
import type { Speaker, SpeakerEntry } from './types';

export type SpeakerMap = Record<string, Speaker | null | undefined>;

const GENERIC_NAME_MAX = 15;
// The separators a "Speaker 3" may be written with: any white space, and the two
// no-break spaces that formatted documents put there.
const SEPARATORS = ['\\s', '\\u00A0', '\\u202F'];

const isBlank = (text: string | null | undefined): boolean => !text || text.trim() === '';

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/** The speaker's chosen name; none for a missing one and for generic names like "Speaker 3". */
export function speakerDisplayName(speaker: Speaker | null | undefined): string | undefined {
  if (!speaker) return undefined;
  const profileName = speaker.speakerProfile?.name;
  const name = !isBlank(profileName) ? profileName : speaker.name;
  if (isBlank(name) || !name) return undefined;
  if (name.startsWith('Speaker ') && name.length <= GENERIC_NAME_MAX) return undefined;
  return name;
}

function diarisedNumber(label: string): number | undefined {
  if (!label.startsWith('SPEAKER_')) return undefined;
  const digits = label.slice('SPEAKER_'.length);
  return /^\d+$/.test(digits) ? Number.parseInt(digits, 10) : undefined;
}

/** Every spelling under which a named speaker may appear, mapped to the name. */
export function buildSpeakerNameMap(speakers: SpeakerMap | null | undefined): Map<string, string> {
  const names = new Map<string, string>();
  if (!speakers) return names;
  const labels = Object.keys(speakers).sort();
  labels.forEach((label, position) => {
    const name = speakerDisplayName(speakers[label]);
    if (name === undefined) return;
    if (label.startsWith('SPEAKER_')) {
      const number = diarisedNumber(label);
      if (number !== undefined) names.set(`Speaker ${number}`, name);
    } else if (label.startsWith('Speaker ')) {
      names.set(label, name);
    } else if (label.startsWith('USER_SPEAKER_')) {
      names.set(`Speaker ${position}`, name);
      names.set(label, name);
    }
  });
  return names;
}

function replaceAll(text: string, pattern: string, replacement: string): string {
  return text.replace(new RegExp(pattern, 'g'), () => replacement);
}

function replaceAlias(text: string, alias: string, name: string): string {
  if (alias.startsWith('USER_SPEAKER_')) {
    const label = escapeRegExp(alias);
    text = replaceAll(text, `\\b${label}\\b`, name);
    text = replaceAll(text, `\\*\\*${label}\\*\\*`, `**${name}**`);
    return replaceAll(text, `\\*\\*${label}:\\*\\*`, `**${name}:**`);
  }
  const numbered = /^Speaker (\d+)$/.exec(alias);
  if (!numbered) return text;
  const number = numbered[1] ?? '';
  const padded = number.padStart(2, '0');
  text = replaceAll(text, `\\bSPEAKER_${padded}\\b`, name);
  text = replaceAll(text, `\\*\\*SPEAKER_${padded}:\\*\\*`, `**${name}:**`);
  for (const separator of SEPARATORS) {
    for (const spelled of new Set([number, padded])) {
      const words = `Speaker${separator}+${spelled}`;
      text = replaceAll(text, `\\b${words}\\b`, name);
      text = replaceAll(text, `\\*\\*${words}\\*\\*`, `**${name}**`);
      text = replaceAll(text, `\\*\\*${words}:\\*\\*`, `**${name}:**`);
    }
  }
  return text;
}

/** The text with every known speaker label replaced by the speaker's name. */
export function applySpeakerNames(text: string, speakers: SpeakerMap | null | undefined): string {
  if (!text) return text;
  let result = text;
  for (const [alias, name] of buildSpeakerNameMap(speakers))
    result = replaceAlias(result, alias, name);
  return result;
}

/** A summary with its speaker labels named: a text, or the `markdown` and `content` texts of an object. */
export function applySpeakerNamesToSummary(
  summary: unknown,
  speakers: SpeakerMap | null | undefined,
): unknown {
  if (typeof summary === 'string') return applySpeakerNames(summary, speakers);
  if (typeof summary !== 'object' || summary === null || Array.isArray(summary)) return summary;
  const named = { ...(summary as Record<string, unknown>) };
  for (const key of ['markdown', 'content']) {
    const text = named[key];
    if (typeof text === 'string') named[key] = applySpeakerNames(text, speakers);
  }
  return named;
}

export function listSpeakers(speakers: SpeakerMap | null | undefined): SpeakerEntry[] {
  if (!speakers) return [];
  const entries: SpeakerEntry[] = [];
  for (const [key, speaker] of Object.entries(speakers)) {
    if (typeof speaker !== 'object' || speaker === null) continue;
    const label = speaker.label?.trim() || key;
    const displayName = speakerDisplayName(speaker) ?? label;
    const aliases = new Set([displayName, label, key]);
    const number = diarisedNumber(key);
    if (number !== undefined) aliases.add(`Speaker ${number}`);
    entries.push({ speakerId: key, label, displayName, aliases: [...aliases] });
  }
  return entries;
}

/** A deep copy of a JSON value with speaker names put in: owners by lookup, other texts by replacement. */
export function replaceSpeakerNamesDeep<T>(value: T, speakers: SpeakerMap | null | undefined): T {
  const names = buildSpeakerNameMap(speakers);
  if (names.size === 0 || value === undefined) return value;
  const walk = (node: unknown): unknown => {
    if (typeof node === 'string') return applySpeakerNames(node, speakers);
    if (Array.isArray(node)) return node.map(walk);
    if (typeof node !== 'object' || node === null) return node;
    const copy: Record<string, unknown> = {};
    for (const [key, member] of Object.entries(node)) {
      const owner = key === 'owner' && typeof member === 'string' ? names.get(member) : undefined;
      copy[key] = owner ?? walk(member);
    }
    return copy;
  };
  return walk(JSON.parse(JSON.stringify(value))) as T;
}
