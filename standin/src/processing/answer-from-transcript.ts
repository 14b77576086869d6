// The stand-in's chat answers while it processes audio (`make run`). It understands
// nothing: an answer is the transcript's sentences that share the most words with the
// question, under a line that says so, as its summaries do.
import { asSentence } from './notes-from-transcript.ts';
import { labelText } from './speaker-labels.ts';

export const ANSWER_HEADING =
  "The stand-in understands nothing: these are the transcript's sentences closest to your question.";
export const RECORDINGS_HEADING =
  "The stand-in understands nothing: these are your recordings' sentences closest to your question.";
export const NO_TRANSCRIPT = 'The stand-in understands nothing, and this recording has no transcript to quote yet.';

const SENTENCES = 3;

/** A transcript's segment as far as an answer reads it; edited transcripts may lack either. */
interface Spoken {
  text?: string;
  speaker?: string;
}

/** The words that carry meaning: four letters or more, in lower case. */
const wordsOf = (text: string) => new Set(text.toLowerCase().match(/\p{L}{4,}/gu) ?? []);

export function answerFromTranscript(
  question: string,
  segments: Spoken[] | undefined,
  heading = ANSWER_HEADING,
): string {
  const sentences = (segments ?? [])
    .map((segment, index) => ({ index, speaker: segment.speaker ?? '', text: asSentence(segment.text ?? '') }))
    .filter((s) => s.text);
  if (sentences.length === 0) return `*${NO_TRANSCRIPT}*`;
  const asked = wordsOf(question);
  const scored = sentences.map((s) => ({ ...s, score: [...wordsOf(s.text)].filter((w) => asked.has(w)).length }));
  const matching = scored.filter((s) => s.score > 0);
  const picked = (matching.length ? [...matching].sort((a, b) => b.score - a.score || a.index - b.index) : scored)
    .slice(0, SENTENCES)
    .sort((a, b) => a.index - b.index);
  return [`*${heading}*`, '', ...picked.map((s) => `- **${labelText(s.speaker)}:** ${s.text}`)].join('\n');
}

/** An answer over several recordings: each sentence says which recording it comes from. */
export function answerFromRecordings(
  question: string,
  recordings: { title: string | null | undefined; segments: Spoken[] | undefined }[],
): string {
  const segments = recordings.flatMap(({ title, segments: own }) =>
    (own ?? []).map((segment) => ({
      ...segment,
      speaker: `${title || 'Recording'}, ${labelText(segment.speaker ?? '')}`,
    })),
  );
  return answerFromTranscript(question, segments, RECORDINGS_HEADING);
}
