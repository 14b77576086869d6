import { describe, expect, it } from 'vitest';
import { DEFAULT_SUGGESTIONS, suggestionsFor } from './suggestions';
import type { RecordingChatMessage } from './types';

const at = new Date(0);
const answer = (content: string): RecordingChatMessage => ({
  id: 'a',
  sessionId: 's',
  role: 'assistant',
  content,
  createdAt: at,
  updatedAt: at,
});

describe('suggested questions', () => {
  it.each([
    ['the service’s before anything is asked', [], ['Q1'], ['Q1']],
    ['the defaults when the service has none', [], [], DEFAULT_SUGGESTIONS],
    ['defaults after an empty answer', [answer('')], ['Q1'], DEFAULT_SUGGESTIONS],
    [
      'the first three follow-ups of every topic the answer touches',
      [answer('Each TASK has a Deadline')],
      [],
      [
        'What are the next steps?',
        'Who is responsible for these actions?',
        'What are the key milestones?',
      ],
    ],
    [
      'generic ones for anything else',
      [answer('Hello')],
      [],
      ['Can you elaborate on that?', 'What are the implications?', 'Are there any concerns?'],
    ],
  ])('%s', (_name, messages, fetched, expected) => {
    expect(suggestionsFor(messages, fetched)).toEqual(expected);
  });
});
