// What an answer drew on, gathered from its tools' results: recordings, action items and
// web pages, for the sources button and panel.
import { isObject } from '../../../lib/chat/normalize';
import type { AskMessage, ToolInvocation } from '../../../lib/chat/types';
import {
  ACTION_ITEM_TOOLS,
  actionItemsQuery,
  MEETING_TOOLS,
  meetingsQuery,
  queryOf,
} from './tool-queries';
import { webUrl } from '../../../lib/web-address';

type Json = Record<string, unknown>;

export interface SourceRecordingRow {
  recordingId: string;
  title: string;
  snippet: string;
  date: string;
  relevanceScore: number;
}

export interface SourceActionItem {
  id: string;
  title: string;
  recordingId?: string;
  recordingTitle?: string;
  recordingDate?: string;
}

export interface WebSource {
  url: string;
  host: string;
  title?: string;
  snippet?: string;
  sourceTool?: string;
}

export interface SourcesView {
  id: string;
  queries: { meetings?: string; actionItems?: string };
  webQueries: Record<string, string>;
  recordings: SourceRecordingRow[];
  actionItems: SourceActionItem[];
  webSources: WebSource[];
}

const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

/** Every object in a result: lists are walked, and so are the named lists of objects. */
function objectsIn(value: unknown, listKey: string, into: Json[] = []): Json[] {
  if (Array.isArray(value)) value.forEach((entry) => objectsIn(entry, listKey, into));
  else if (isObject(value)) {
    into.push(value);
    if (Array.isArray(value[listKey])) objectsIn(value[listKey], listKey, into);
  }
  return into;
}

const isActionItem = (o: Json) =>
  text(o['actionItemId']) !== undefined || text(o['actionItemTitle']) !== undefined;

function recordingsFrom(results: unknown[]): SourceRecordingRow[] {
  const found = new Map<string, SourceRecordingRow>();
  for (const o of objectsIn(results, 'recordings')) {
    if (isActionItem(o)) continue;
    const recordingId = text(o['recordingId']) ?? text(o['recording_id']);
    const title = text(o['recordingTitle']) ?? text(o['title']) ?? text(o['recording_title']);
    if (!recordingId || !title || found.has(recordingId)) continue;
    const transcript = text(o['transcript']);
    found.set(recordingId, {
      recordingId,
      title,
      date: text(o['recordingDate']) ?? text(o['date']) ?? text(o['recording_at']) ?? '',
      snippet:
        text(o['meetingSection']) ?? text(o['contentSnippet']) ?? transcript?.slice(0, 240) ?? '',
      relevanceScore: typeof o['relevanceScore'] === 'number' ? o['relevanceScore'] : 0,
    });
  }
  return [...found.values()];
}

function actionItemsFrom(results: unknown[]): SourceActionItem[] {
  const found = new Map<string, SourceActionItem>();
  for (const o of objectsIn(results, 'actionItems')) {
    const title = text(o['actionItemTitle']) ?? text(o['title']);
    if (!title) continue;
    const recordingId = text(o['recordingId']);
    const id = text(o['actionItemId']) ?? `${title}-${recordingId ?? 'unknown'}`;
    if (found.has(id)) continue;
    found.set(id, {
      id,
      title,
      recordingId,
      recordingTitle: text(o['recordingTitle']),
      recordingDate: text(o['recordingDate']),
    });
  }
  return [...found.values()];
}

const snippetOf = (body: string | undefined) =>
  body
    ?.split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '')
    .slice(0, 4)
    .join(' ');

/** An address as found in text (trailing punctuation cut), when it is a web address. */
function addressIn(raw: string): URL | undefined {
  return webUrl(raw.replace(/[)\],.]+$/, ''));
}

function webSourcesFrom(invocations: ToolInvocation[], results: unknown[]): WebSource[] {
  const found = new Map<string, WebSource>();
  const add = (
    raw: unknown,
    fields: { title?: unknown; snippet?: string; sourceTool?: string },
  ) => {
    if (typeof raw !== 'string') return;
    const url = addressIn(raw);
    if (!url) return;
    const key = url.href;
    const entry = found.get(key) ?? { url: key, host: url.hostname };
    entry.title ??= text(fields.title);
    entry.snippet ??= fields.snippet || undefined;
    entry.sourceTool ??= fields.sourceTool;
    found.set(key, entry);
  };
  const fromResult = (result: unknown, sourceTool: string | undefined) => {
    if (!isObject(result)) return;
    const tool = sourceTool ?? text(result['source']);
    const query = text(result['query']);
    if (query?.startsWith('http')) add(query, { sourceTool: tool });
    const context = text(result['context']);
    if (context) {
      const prose = context.replace(/```[\s\S]*?```/g, ' ').replace(/`[^`]*`/g, ' ');
      for (const match of prose.matchAll(/https?:\/\/[^\s)]+/g))
        add(match[0], { sourceTool: tool });
      try {
        const parsed: unknown = JSON.parse(context);
        if (isObject(parsed) && Array.isArray(parsed['results']))
          for (const entry of parsed['results'].filter(isObject))
            add(entry['url'], {
              title: entry['title'],
              snippet: snippetOf(text(entry['text'])),
              sourceTool: tool,
            });
      } catch {
        // Context as plain text.
      }
      const blocks =
        /^Title:[ \t]*(.*)\n(?:Author:.*\n)?(?:Published Date:.*\n)?URL:[ \t]*(\S+)\n(?:Text:[ \t]*([\s\S]*?))?(?=^Title:|^URL:|$(?![\s\S]))/gm;
      for (const [, title, url, body] of context.matchAll(blocks))
        add(url, { title, snippet: snippetOf(body), sourceTool: tool });
    }
    if (Array.isArray(result['results']))
      for (const entry of result['results'].filter(isObject))
        add(entry['url'], {
          title: entry['title'],
          snippet: text(entry['snippet']),
          sourceTool: tool,
        });
  };
  for (const invocation of invocations) fromResult(invocation.result, invocation.toolName);
  for (const result of results) fromResult(result, undefined);
  return [...found.values()];
}

function latestOf(invocations: ToolInvocation[], tools: string[]): ToolInvocation | undefined {
  return invocations.filter((i) => tools.includes(i.toolName ?? '')).at(-1);
}

export function sourcesOf(message: AskMessage, id: string): SourcesView {
  const invocations = message.toolResults?.invocations ?? [];
  const results = [
    ...invocations.map((i) => i.result).filter((r) => r !== undefined),
    ...(message.toolResults?.results ?? []),
  ];
  let recordings = recordingsFrom(results);
  if (recordings.length === 0)
    recordings = (message.sourceRecordings ?? []).map(
      ({ recordingId, title, snippet, date, relevanceScore }) => ({
        recordingId,
        title,
        snippet,
        date,
        relevanceScore,
      }),
    );
  const meetingSearch = latestOf(invocations, MEETING_TOOLS);
  const actionSearch = latestOf(invocations, ACTION_ITEM_TOOLS);
  const webQueries: Record<string, string> = {};
  for (const invocation of invocations) {
    const query = invocation.toolName === 'web_search' ? queryOf(invocation.arguments) : undefined;
    if (query) webQueries[invocation.toolName!] = query;
  }
  return {
    id,
    queries: {
      meetings: meetingSearch && meetingsQuery(meetingSearch),
      actionItems: actionSearch && actionItemsQuery(actionSearch),
    },
    webQueries,
    recordings,
    actionItems: actionItemsFrom(results),
    webSources: webSourcesFrom(invocations, message.toolResults?.results ?? []),
  };
}

export const sourceCount = (view: SourcesView) =>
  view.recordings.length + view.actionItems.length + view.webSources.length;

export const sourcesLabel = (count: number) => `${count} ${count === 1 ? 'source' : 'sources'}`;
