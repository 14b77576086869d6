// The stand-in's summary, action items and mind map of a transcript. It understands
// nothing: the summary is the transcript's own first sentences under a heading that says
// so, the action items are sentences that sound like one (someone will, should, needs
// to…), and the mind map hangs each speaker's sentences under the recording's title.
import { labelText, speakerNodeId } from './speaker-labels.ts';

export interface Segment {
  id: string;
  text: string;
  speaker: string;
  start: number;
  end: number;
}

export interface MindMapNode {
  node_id: string;
  parent_node_id: string;
  title: string;
  color: string;
}

export interface Notes {
  summaryMarkdown: string;
  /** One line for the library's list. */
  shortSummary: string;
  actionItems: { title: string; owner: string }[];
  mindMap: { type: 'flow'; nodes: MindMapNode[] };
}

export const NOTES_HEADING =
  'What was said (the stand-in understands nothing: these are sentences from the transcript)';

const SUMMARY_SENTENCES = 5;
const MIND_MAP_LEAVES = 4;
const ACTION_WORDS =
  /\b(will|should|shall|must|need to|needs to|have to|has to|going to|let's|let us|please|todo|to do|follow up|send|call|book|write|review|prepare|schedule)\b/i;
const COLORS = ['Colors.blue', 'Colors.purple', 'Colors.green', 'Colors.orange', 'Colors.teal'];

/** The text as one sentence: single spaces, a capital first and a closing stop. */
export function asSentence(text: string): string {
  const trimmed = text.trim().replace(/\s+/g, ' ');
  if (!trimmed) return '';
  const capital = trimmed[0].toUpperCase() + trimmed.slice(1);
  return /[.!?]$/.test(capital) ? capital : `${capital}.`;
}

/** A sentence as a topic: whole (the map wraps long ones), without its closing stop. */
const topic = (text: string) => asSentence(text).replace(/[.!?]$/, '');

export function notesFromTranscript(title: string, segments: Segment[]): Notes {
  const sentences = segments.map((segment) => ({ ...segment, text: asSentence(segment.text) })).filter((s) => s.text);
  const picked = sentences.slice(0, SUMMARY_SENTENCES);
  const summaryMarkdown = [
    `## ${NOTES_HEADING}`,
    '',
    picked.length
      ? picked.map((s) => `- **${labelText(s.speaker)}:** ${s.text}`).join('\n')
      : 'Nothing could be made out in this recording.',
  ].join('\n');
  const actionItems = sentences
    .filter((s) => ACTION_WORDS.test(s.text))
    .map((s) => ({ title: s.text, owner: labelText(s.speaker) }));

  const root: MindMapNode = { node_id: 'root', parent_node_id: '', title: title || 'Recording', color: COLORS[0] };
  const nodes: MindMapNode[] = [root];
  const speakers = [...new Set(sentences.map((s) => s.speaker))];
  speakers.forEach((speaker, index) => {
    const color = COLORS[(index + 1) % COLORS.length];
    const branch = speakerNodeId(speaker);
    nodes.push({ node_id: branch, parent_node_id: root.node_id, title: labelText(speaker), color });
    sentences
      .filter((s) => s.speaker === speaker)
      .slice(0, MIND_MAP_LEAVES)
      .forEach((s, leaf) =>
        nodes.push({ node_id: `${branch}-${leaf}`, parent_node_id: branch, title: topic(s.text), color }),
      );
  });
  return {
    summaryMarkdown,
    shortSummary: picked[0]?.text ?? 'Nothing could be made out in this recording.',
    actionItems,
    mindMap: { type: 'flow', nodes },
  };
}
