// What a tool invocation searched for, in words: the thinking label while it runs and the
// headings of the sources panel both read it.
import type { ToolInvocation } from '../../../lib/chat/types';

type Args = Record<string, unknown>;

function arg(args: Args | undefined, name: string): string | undefined {
  const value = args?.[name];
  if (typeof value !== 'string') return undefined;
  const trimmed = value.trim();
  return trimmed === '' ? undefined : trimmed;
}

const quoted = (text: string) => `"${text}"`;

function shortDate(text: string | undefined): string | undefined {
  if (!text) return undefined;
  const time = Date.parse(text);
  if (Number.isNaN(time)) return undefined;
  return new Date(time).toLocaleDateString(undefined, {
    month: 'short',
    day: 'numeric',
    year: 'numeric',
  });
}

export function queryOf(args: Args | undefined): string | undefined {
  const query = arg(args, 'query');
  return query ? quoted(query) : undefined;
}

export function tagsOf(args: Args | undefined): string | undefined {
  const tags = args?.['tags'];
  if (!Array.isArray(tags)) return undefined;
  const names = tags
    .filter((tag): tag is string => typeof tag === 'string' && tag.trim() !== '')
    .map((tag) => quoted(tag.trim()));
  return names.length > 0 ? names.join(', ') : undefined;
}

/** "from A to B", "since A" or "before B", with `word` ("due", "recording") in front. */
export function rangeOf(
  args: Args | undefined,
  from: string,
  to: string,
  word = '',
): string | undefined {
  const start = shortDate(arg(args, from));
  const end = shortDate(arg(args, to));
  const lead = word ? `${word} ` : '';
  if (start && end) return `${lead}from ${start} to ${end}`;
  if (start) return `${lead}since ${start}`;
  if (end) return `${lead}before ${end}`;
  return undefined;
}

export function actionItemParts(args: Args | undefined): string | undefined {
  const parts = [
    arg(args, 'status') && `status ${arg(args, 'status')}`,
    arg(args, 'priority') && `priority ${arg(args, 'priority')}`,
    arg(args, 'category') && `category ${arg(args, 'category')}`,
    rangeOf(args, 'dueAfter', 'dueBefore', 'due'),
    rangeOf(args, 'recordingDateFrom', 'recordingDateTo', 'recording'),
  ].filter((part): part is string => Boolean(part));
  return parts.length > 0 ? parts.join(', ') : undefined;
}

export const MEETING_TOOLS = ['search_conversations', 'search_conversations_timerange'];
export const ACTION_ITEM_TOOLS = ['search_actionitems', 'search_action_items'];

/** What a meetings search looked for: its query, else its tags, else its date range. */
export function meetingsQuery(invocation: ToolInvocation): string | undefined {
  const args = invocation.arguments;
  return (
    queryOf(args) ??
    tagsOf(args) ??
    rangeOf(args, 'recordingDateAfter', 'recordingDateBefore') ??
    rangeOf(args, 'startDate', 'endDate')
  );
}

export function actionItemsQuery(invocation: ToolInvocation): string | undefined {
  return queryOf(invocation.arguments) ?? actionItemParts(invocation.arguments);
}
