// The words shown while an answer has no text yet: what the latest tool is doing, else a
// friendly filler.
import type { ToolInvocation } from '../../../lib/chat/types';
import { isObject } from '../../../lib/chat/normalize';
import { actionItemParts, queryOf, rangeOf, tagsOf } from './tool-queries';

export const SEARCHING_LABELS = [
  'Looking this up...',
  'Jogging your memory...',
  'Recalling the details...',
  'On it...',
];
export const WAITING_LABELS = [
  'Just a sec...',
  'One moment...',
  'Thinking...',
  'Working on that...',
];
export const WAITING_AFTER_MS = 3_500;

export function pick<T>(list: readonly T[], random = Math.random): T {
  return list[Math.floor(random() * list.length)]!;
}

/** The invocation that started last; without valid start times, the last one. */
export function latestInvocation(invocations: ToolInvocation[]): ToolInvocation | undefined {
  const timed = invocations.filter((i) => !Number.isNaN(Date.parse(i.startTime ?? '')));
  if (timed.length === 0) return invocations.at(-1);
  return timed.reduce((latest, i) =>
    Date.parse(i.startTime!) >= Date.parse(latest.startTime!) ? i : latest,
  );
}

function conversationTitles(result: unknown): string[] {
  const titles = new Set<string>();
  const walk = (value: unknown) => {
    if (Array.isArray(value)) value.forEach(walk);
    else if (isObject(value)) {
      if (typeof value['recordingTitle'] === 'string' && value['recordingTitle'].trim() !== '')
        titles.add(value['recordingTitle'].trim());
      Object.values(value).forEach(walk);
    }
  };
  walk(result);
  return [...titles];
}

export function invocationLabel(invocation: ToolInvocation): string {
  const args = invocation.arguments;
  const query = queryOf(args);
  const tags = tagsOf(args);
  switch (invocation.toolName) {
    case 'search_conversations': {
      const range = rangeOf(args, 'recordingDateAfter', 'recordingDateBefore');
      if (query) return `Searching conversations for ${query}`;
      if (tags) return `Searching conversations tagged ${tags}`;
      if (range) return `Searching conversations ${range}`;
      return 'Searching conversations';
    }
    case 'search_conversations_timerange': {
      const range = rangeOf(args, 'startDate', 'endDate');
      if (range && tags) return `Searching full conversations ${range} tagged ${tags}`;
      if (range) return `Searching full conversations ${range}`;
      if (tags) return `Searching full conversations tagged ${tags}`;
      return 'Searching full conversations by time range';
    }
    case 'search_actionitems':
    case 'search_action_items': {
      if (query) return `Searching action items for ${query}`;
      const parts = actionItemParts(args);
      return parts ? `Searching action items by ${parts}` : 'Searching action items';
    }
    case 'get_conversation': {
      const titles = conversationTitles(invocation.result);
      if (titles.length > 0) {
        const shown = titles
          .slice(0, 2)
          .map((t) => `"${t}"`)
          .join(', ');
        return `Fetching ${shown}${titles.length > 2 ? ` + ${titles.length - 2} more` : ''}`;
      }
      const ids = args?.['recordingIds'];
      if (Array.isArray(ids) && ids.length > 0)
        return `Fetching ${ids.length} ${ids.length === 1 ? 'conversation' : 'conversations'}`;
      return 'Fetching conversation details';
    }
    case 'web_search':
      return query ? `Searching the web for ${query}` : 'Searching the web';
    default:
      return 'Looking this up...';
  }
}
