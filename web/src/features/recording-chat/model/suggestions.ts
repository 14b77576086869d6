// The questions offered under the chat: the service's own before anything was asked,
// then follow-ups chosen by what the last answer talked about.
import type { RecordingChatMessage } from './types';

export const DEFAULT_SUGGESTIONS = [
  'What were the key decisions made?',
  'Summarize the action items',
  'What topics were discussed?',
];

const FOLLOW_UPS: { words: string[]; questions: string[] }[] = [
  {
    words: ['action', 'task'],
    questions: ['What are the next steps?', 'Who is responsible for these actions?'],
  },
  {
    words: ['decision', 'agree'],
    questions: ['What was the rationale?', 'Were alternatives considered?'],
  },
  {
    words: ['timeline', 'deadline'],
    questions: ['What are the key milestones?', 'Are there any dependencies?'],
  },
];

const GENERIC_FOLLOW_UPS = [
  'Can you elaborate on that?',
  'What are the implications?',
  'Are there any concerns?',
];

export function suggestionsFor(messages: RecordingChatMessage[], fetched: string[]): string[] {
  if (messages.length === 0) return fetched.length > 0 ? fetched : DEFAULT_SUGGESTIONS;
  const last = [...messages].reverse().find((message) => message.role === 'assistant');
  const content = last?.content.toLowerCase() ?? '';
  if (content === '') return DEFAULT_SUGGESTIONS;
  const matched = FOLLOW_UPS.filter(({ words }) => words.some((word) => content.includes(word)));
  const questions = matched.length > 0 ? matched.flatMap((m) => m.questions) : GENERIC_FOLLOW_UPS;
  return questions.slice(0, 3);
}
