// The summary-rewrite mode: the question that asks for the whole summary rewritten, and
// the ready-made questions the workspace offers.

export interface RewritePreset {
  label: string;
  icon: 'interview' | 'detailed' | 'rewrite';
  question: string;
}

export const REWRITE_PRESETS: RewritePreset[] = [
  {
    label: 'Interview Spec',
    icon: 'interview',
    question: 'Rewrite my notes into an interview spec',
  },
  { label: 'Detailed', icon: 'detailed', question: 'Rewrite my notes into detailed notes' },
  { label: 'Rewrite', icon: 'rewrite', question: 'Rewrite my notes into meeting notes' },
];

const REWRITE_INSTRUCTION =
  '. Rewrite the summary directly — do not wrap it in a code block or code fence. Just output the rewritten text using the same markdown formatting as the original.';

/** What is sent for a rewrite: the current summary (when there is one) and the request. */
export function rewriteQuestion(request: string, currentSummary: string | undefined): string {
  if (!currentSummary) return request;
  return `Here is my current summary:\n\n${currentSummary}\n\n${request}${REWRITE_INSTRUCTION}`;
}
