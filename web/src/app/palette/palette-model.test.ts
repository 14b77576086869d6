import { describe, expect, it } from 'vitest';
import type { AskSession } from '../../lib/chat/types';
import { chatTabAddress, formatChatTime, groupChats, groupLabelOf } from './chat-groups';
import { filterRootItems, moveHighlight } from './palette-views';

describe('root items and highlight', () => {
  it.each([
    ['', ['Search conversations and highlights', 'Search chats', 'Search actions']],
    ['  CHAT ', ['Search chats']],
    ['search', ['Search conversations and highlights', 'Search chats', 'Search actions']],
    ['zzz', []],
  ])('the input %j leaves %j', (input, labels) => {
    expect(filterRootItems(input).map((item) => item.label)).toEqual(labels);
  });

  it.each<[number, number, 'ArrowDown' | 'ArrowUp', number]>([
    [-1, 3, 'ArrowDown', 0],
    [-1, 3, 'ArrowUp', 2],
    [2, 3, 'ArrowDown', 0],
    [0, 3, 'ArrowUp', 2],
    [1, 3, 'ArrowDown', 2],
    [0, 0, 'ArrowDown', -1],
    [5, 2, 'ArrowUp', 1],
  ])('from %i of %i rows, %s goes to %i', (from, length, key, to) => {
    expect(moveHighlight(from, length, key)).toBe(to);
  });
});

// Local times, so the day bounds are the machine's own midnight.
const now = new Date(2026, 11, 13, 15, 30);
const at = (...parts: [number, number, number, number?, number?]) =>
  new Date(parts[0], parts[1], parts[2], parts[3] ?? 12, parts[4] ?? 0).getTime();

describe('chat groups', () => {
  it.each([
    ['earlier today', at(2026, 11, 13, 0, 0), 'Today'],
    ['yesterday 23:59', at(2026, 11, 12, 23, 59), 'Last 7 Days'],
    ['seven days before today', at(2026, 11, 6, 0, 0), 'Last 7 Days'],
    ['eight days ago', at(2026, 11, 5, 23, 59), 'Last 30 Days'],
    ['thirty days before today', at(2026, 10, 13, 0, 0), 'Last 30 Days'],
    ['1 January of this year', at(2026, 0, 1, 0, 0), 'This Year'],
    ['last year', at(2025, 11, 31, 23, 59), 'Older'],
    ['no time', 0, 'Older'],
  ])('%s falls under %s', (_, time, label) => {
    expect(groupLabelOf(time, now)).toBe(label);
  });

  it('puts 1 January under the last 30 days early in the year', () => {
    expect(groupLabelOf(at(2026, 0, 1), new Date(2026, 0, 20, 9))).toBe('Last 30 Days');
  });

  const session = (id: string, fields: Partial<AskSession>): AskSession => ({
    id,
    title: '',
    createdAt: '',
    updatedAt: '',
    lastMessageAt: null,
    lastMessagePreview: null,
    lastMessageRole: null,
    ...fields,
  });

  it('sorts by the last message, else the update, else the creation, and filters on title and preview', () => {
    const iso = (time: number) => new Date(time).toISOString();
    const sessions = [
      session('old', { title: 'Budget', createdAt: iso(at(2024, 2, 1)) }),
      session('broken', { title: 'Budget notes', lastMessageAt: 'not a date' }),
      session('updated', { title: 'Hiring', updatedAt: iso(at(2026, 11, 13, 9)) }),
      session('message', {
        title: 'Roadmap',
        lastMessagePreview: 'the budget for Q3',
        lastMessageAt: iso(at(2026, 11, 13, 10)),
        createdAt: iso(at(2020, 0, 1)),
      }),
      session('week', { title: 'Budget review', lastMessageAt: iso(at(2026, 11, 10)) }),
    ];
    expect(
      groupChats(sessions, '', now).map((g) => [g.label, g.sessions.map((s) => s.id)]),
    ).toEqual([
      ['Today', ['message', 'updated']],
      ['Last 7 Days', ['week']],
      ['Older', ['old', 'broken']],
    ]);
    expect(
      groupChats(sessions, ' BUDGET ', now).flatMap((g) => g.sessions.map((s) => s.id)),
    ).toEqual(['message', 'week', 'old', 'broken']);
  });

  it.each([
    [at(2026, 11, 13, 9, 5), '9:05 AM'],
    [at(2026, 2, 4), 'Mar 4'],
    [at(2024, 2, 4), 'Mar 4, 2024'],
    [0, ''],
  ])('shows the time %i as %j', (time, text) => {
    expect(formatChatTime(time, now, 'en-US')).toBe(text);
  });
});

describe('chat address for a new tab', () => {
  it.each([
    ['https://app.example.com/app/ask?x=1', 'https://app.example.com/app/ask/c/abc'],
    ['http://localhost:1420/app', 'http://localhost:1420/app/ask/c/a%2Fb'],
  ])('at %s opens %s', (href, address) => {
    const id = address.endsWith('a%2Fb') ? 'a/b' : 'abc';
    expect(chatTabAddress(id, href)).toBe(address);
  });
});
