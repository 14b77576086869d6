// Speakers as the stand-in keeps them. A recording's speakers live in its detail's
// "speakers" map (label → {label, name, speakerProfile, speakerId, source}); the user's
// library of voices (fixture "speakers": users → uid → [{speakerId, name, createdAt}]) links
// to them by speakerId, and a voice's recordings are the recordings whose map names it.
import { labelText, speakerNodeId, speakerTitle } from '../processing/speaker-labels.ts';
import { fixture, type StandinState } from '../state.ts';
import { recordingsOf, type StandinRecording } from './recordings.ts';

export interface SpeakerEntry {
  label: string;
  name?: string | null;
  speakerProfile?: { name?: string | null } | null;
  speakerId?: string;
  source?: 'seed' | 'user';
  createdAt?: string;
}

export interface LibrarySpeaker {
  speakerId: string;
  name: string | null;
  createdAt: string;
}

export interface Segment {
  id?: string;
  text?: string;
  speaker?: string;
  speakerLabel?: string;
  start?: number;
  end?: number;
  [key: string]: unknown;
}

interface SpeakersFixture {
  users: Record<string, LibrarySpeaker[]>;
  extractedNames: Record<string, { speakerLabel: string; name: string }[]>;
}

export function speakersFixture(state: StandinState): SpeakersFixture {
  return fixture<SpeakersFixture>(state, 'speakers');
}

export function librarySpeakersOf(state: StandinState, uid: string): LibrarySpeaker[] {
  return (speakersFixture(state).users[uid] ??= []);
}

export function findRecording(state: StandinState, uid: string, id: string): StandinRecording | undefined {
  return recordingsOf(state, uid).find((recording) => recording.id === id);
}

export function speakerMapOf(recording: StandinRecording): Record<string, SpeakerEntry> {
  const detail = (recording.detail ??= {});
  return ((detail['speakers'] as Record<string, SpeakerEntry> | undefined) ??= {});
}

/** The recording's segment list, or none when its transcript is plain text or missing. */
export function segmentsOf(recording: StandinRecording): Segment[] | undefined {
  const transcription = recording.detail?.['transcription'] as { transcription?: unknown } | null | undefined;
  const value = transcription?.transcription;
  if (typeof value !== 'object' || value === null) return undefined;
  const segments = (value as { segments?: unknown }).segments;
  return Array.isArray(segments) ? (segments as Segment[]) : undefined;
}

export const entryName = (entry: SpeakerEntry): string | null => entry.speakerProfile?.name ?? entry.name ?? null;

export const entrySpeakerId = (key: string, entry: SpeakerEntry): string => entry.speakerId ?? key;

export function setEntryName(entry: SpeakerEntry, name: string | null): void {
  entry.name = name;
  entry.speakerProfile = name ? { name } : null;
}

type MindMapNode = { node_id?: unknown; title?: unknown };

function mindMapsOf(summarization: Record<string, unknown>): MindMapNode[][] {
  const v2 = (summarization['v2'] ?? {}) as Record<string, unknown>;
  return [v2['mindMap'], summarization['v2MindMap'], summarization['flowMindMap'], v2['flowMindMap']]
    .map((map) => (map as { nodes?: unknown } | null | undefined)?.nodes)
    .filter((nodes): nodes is MindMapNode[] => Array.isArray(nodes));
}

/**
 * The mind maps carry each speaker's name in the speaker's own node, as the service writes
 * them; after a speaker's name changes they are written again with the names of now.
 */
export function renameSpeakerNodes(recording: StandinRecording): void {
  const titles = new Map(
    Object.entries(speakerMapOf(recording)).map(([key, entry]) => {
      const label = entry.label ?? key;
      return [speakerNodeId(label), speakerTitle(label, entryName(entry))];
    }),
  );
  const summarizations = (recording.detail?.['summarizations'] ?? {}) as Record<string, Record<string, unknown>>;
  for (const summarization of Object.values(summarizations)) {
    for (const nodes of mindMapsOf(summarization)) {
      for (const node of nodes) {
        const title = typeof node.node_id === 'string' ? titles.get(node.node_id) : undefined;
        if (title !== undefined) node.title = title;
      }
    }
  }
}

const escaped = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The text with every mention of the `from` speakers (by label or its spoken form) naming `to`. */
function moveMentions(text: string, from: string[], to: string): string {
  const written = to.startsWith('SPEAKER_') ? labelText(to) : to;
  const mentions = [...new Set(from.flatMap((label) => [label, labelText(label)]))];
  return mentions.reduce(
    (current, mention) => current.replace(new RegExp(`\\b${escaped(mention)}\\b`, 'g'), () => written),
    text,
  );
}

/**
 * When every segment of some speakers goes to another (a merge, a "replace all"), the
 * service rewrites the recording's notes to name that speaker instead: the summary, the
 * action items' owners and the mind map's speaker nodes.
 */
export function moveSpeakerInNotes(recording: StandinRecording, from: string[], to: string): void {
  const summarizations = (recording.detail?.['summarizations'] ?? {}) as Record<string, Record<string, unknown>>;
  const fromNodes = new Set(from.map(speakerNodeId));
  for (const summarization of Object.values(summarizations)) {
    for (const holder of [summarization, summarization['v2'] as Record<string, unknown> | undefined]) {
      const summary = holder?.['summary'];
      if (typeof summary === 'string') holder!['summary'] = moveMentions(summary, from, to);
      else if (typeof (summary as { markdown?: unknown } | null)?.markdown === 'string') {
        const value = summary as { markdown: string };
        value.markdown = moveMentions(value.markdown, from, to);
      }
      const items = (holder?.['actionItems'] as { actionItems?: unknown } | undefined)?.actionItems;
      if (Array.isArray(items))
        for (const item of items as { owner?: unknown }[])
          if (typeof item.owner === 'string') item.owner = moveMentions(item.owner, from, to);
    }
    for (const nodes of mindMapsOf(summarization) as { node_id?: unknown; parent_node_id?: unknown }[][]) {
      const moved = (id: unknown) => typeof id === 'string' && fromNodes.has(id);
      // One node per speaker: the first of those that now stand for `to` stays.
      const keep =
        nodes.find((node) => node.node_id === speakerNodeId(to)) ?? nodes.find((node) => moved(node.node_id));
      for (const node of nodes) if (moved(node.parent_node_id)) node.parent_node_id = speakerNodeId(to);
      const kept = nodes.filter((node) => node === keep || !moved(node.node_id));
      if (keep) keep.node_id = speakerNodeId(to);
      nodes.splice(0, nodes.length, ...kept);
    }
  }
  renameSpeakerNodes(recording);
}

/** After a voice's name changed in the user's library: every recording's mind maps. */
export function renameSpeakerNodesOfUser(state: StandinState, uid: string): void {
  for (const recording of recordingsOf(state, uid)) renameSpeakerNodes(recording);
}

export const segmentKey = (segment: Segment): string => segment.speakerLabel || segment.speaker || '';

export function relabel(segments: Segment[], from: string[], to: string): void {
  for (const segment of segments) {
    if (from.includes(segmentKey(segment))) {
      segment.speaker = to;
      segment.speakerLabel = to;
    }
  }
}

/** Every entry, in any of the user's recordings, that stands for the library voice. */
export function entriesOfVoice(state: StandinState, uid: string, speakerId: string): SpeakerEntry[] {
  return recordingsOf(state, uid).flatMap((recording) =>
    Object.entries(speakerMapOf(recording))
      .filter(([key, entry]) => entrySpeakerId(key, entry) === speakerId)
      .map(([, entry]) => entry),
  );
}

export function recordingIdsOfVoice(state: StandinState, uid: string, speakerId: string): string[] {
  return recordingsOf(state, uid)
    .filter((recording) =>
      Object.entries(recording.detail?.['speakers'] ?? {}).some(
        ([key, entry]) => entrySpeakerId(key, entry as SpeakerEntry) === speakerId,
      ),
    )
    .map((recording) => recording.id);
}

export const isText = (value: unknown): value is string => typeof value === 'string' && value.trim() !== '';
