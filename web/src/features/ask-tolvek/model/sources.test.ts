import { describe, expect, it } from 'vitest';
import type { AskMessage } from '../../../lib/chat/types';
import { sourceCount, sourcesOf } from './sources';
import { invocationLabel, latestInvocation } from './thinking-labels';

const answer = (overrides: Partial<AskMessage>): AskMessage => ({
  id: 'm',
  sessionId: 's',
  role: 'assistant',
  content: 'x',
  ...overrides,
});

describe('sources of an answer', () => {
  it('gathers recordings, action items and web pages once each, web addresses only', () => {
    const view = sourcesOf(
      answer({
        toolResults: {
          invocations: [
            {
              toolId: '1',
              toolName: 'search_conversations',
              arguments: { query: ' roadmap ' },
              result: {
                recordings: [
                  { recordingId: 'r1', recordingTitle: 'Review', meetingSection: 'We agreed' },
                  { recordingId: 'r1', title: 'Again' },
                  { recordingId: 'r2', actionItemTitle: 'Ship it', actionItemId: 'a1' },
                ],
                actionItems: [
                  { recordingId: 'r2', actionItemTitle: 'Ship it', actionItemId: 'a1' },
                ],
              },
            },
            {
              toolId: '2',
              toolName: 'web_search',
              arguments: { query: 'release' },
              result: {
                context:
                  'See https://example.com/a). Not `https://code.example.com`.\nTitle: Beta\nURL: https://beta.example.org/post\nText: line one\n\nline two',
                results: [
                  { url: 'javascript:alert(1)', title: 'Bad' },
                  { url: 'https://example.com/a', title: 'A page', snippet: 'About A' },
                ],
              },
            },
          ],
          results: [],
        },
      }),
      'm',
    );
    expect(view.recordings).toEqual([
      { recordingId: 'r1', title: 'Review', snippet: 'We agreed', date: '', relevanceScore: 0 },
    ]);
    expect(view.actionItems).toEqual([expect.objectContaining({ id: 'a1', title: 'Ship it' })]);
    expect(view.webSources).toEqual([
      {
        url: 'https://example.com/a',
        host: 'example.com',
        title: 'A page',
        snippet: 'About A',
        sourceTool: 'web_search',
      },
      {
        url: 'https://beta.example.org/post',
        host: 'beta.example.org',
        title: 'Beta',
        snippet: 'line one line two',
        sourceTool: 'web_search',
      },
    ]);
    expect(view.queries.meetings).toBe('"roadmap"');
    expect(view.webQueries).toEqual({ web_search: '"release"' });
    expect(sourceCount(view)).toBe(4);
  });

  it('falls back to the answer’s source recordings; nothing found is no sources', () => {
    const recording = {
      recordingId: 'r',
      title: 'T',
      snippet: '',
      date: '2025-01-01',
      relevanceScore: 1,
      speakers: null,
    };
    expect(sourcesOf(answer({ sourceRecordings: [recording] }), 'm').recordings).toHaveLength(1);
    expect(
      sourceCount(sourcesOf(answer({ toolResults: { invocations: [], results: [{}] } }), 'm')),
    ).toBe(0);
  });
});

describe('thinking labels', () => {
  it.each([
    [
      { toolName: 'search_conversations', arguments: { query: 'budget' } },
      'Searching conversations for "budget"',
    ],
    [
      { toolName: 'search_conversations', arguments: { query: ' ', tags: ['a', 'b'] } },
      'Searching conversations tagged "a", "b"',
    ],
    [
      { toolName: 'search_action_items', arguments: { status: 'open', priority: 'high' } },
      'Searching action items by status open, priority high',
    ],
    [
      {
        toolName: 'get_conversation',
        result: [{ recordingTitle: 'A' }, { recordingTitle: 'B' }, { recordingTitle: 'C' }],
      },
      'Fetching "A", "B" + 1 more',
    ],
    [
      { toolName: 'get_conversation', arguments: { recordingIds: ['x'] } },
      'Fetching 1 conversation',
    ],
    [{ toolName: 'web_search' }, 'Searching the web'],
    [{ toolName: 'other' }, 'Looking this up...'],
  ])('%j', (invocation, label) => {
    expect(invocationLabel(invocation)).toBe(label);
  });

  it('takes the latest by start time, else the last', () => {
    const a = { toolId: 'a', startTime: '2025-01-02T00:00:00Z' };
    const b = { toolId: 'b', startTime: '2025-01-01T00:00:00Z' };
    expect(latestInvocation([a, b])).toBe(a);
    expect(latestInvocation([{ toolId: 'x' }, { toolId: 'y' }])?.toolId).toBe('y');
  });
});
