// A summary arrives as Markdown text or as one of several structured objects; every
// shape becomes the same list of blocks for display and export.
import type { SummaryBlock } from './types';

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const pieces = (text: string) => text.split(/(?:\r?\n){2,}/);

function textsOf(items: unknown, keys: readonly string[]): string[] {
  if (!Array.isArray(items)) return [];
  const texts: string[] = [];
  for (const item of items) {
    if (typeof item === 'string') {
      texts.push(item);
      continue;
    }
    if (!isObject(item)) continue;
    const found = keys.map((key) => item[key]).find((value) => typeof value === 'string');
    if (typeof found === 'string') texts.push(found);
  }
  return texts;
}

function firstText(object: Json, keys: readonly string[]): string | undefined {
  for (const key of keys) {
    const value = object[key];
    if (typeof value === 'string') return value;
  }
  return undefined;
}

/** The Markdown of a summary value: the text itself, else `markdown`, else `content`, else "". */
export function summaryText(value: unknown): string {
  if (typeof value === 'string') return value;
  if (!isObject(value)) return '';
  return firstText(value, ['markdown', 'content']) ?? '';
}

export function summaryToBlocks(value: unknown): SummaryBlock[] {
  if (value === null || value === undefined) return [];
  if (typeof value === 'string') {
    return pieces(value)
      .map((piece) => piece.trim())
      .filter((piece) => piece.length > 0)
      .map((text) => ({ type: 'paragraph', text }));
  }
  if (!isObject(value)) return [];

  const blocks: SummaryBlock[] = [];
  const add = (type: 'paragraph' | 'heading', text: unknown) => {
    if (typeof text !== 'string' || text.trim() === '') return;
    blocks.push({ type, text: text.trim() });
  };
  const addList = (items: string[]) => {
    if (items.length > 0) blocks.push({ type: 'list', items });
  };

  if (typeof value.markdown === 'string') {
    for (const piece of pieces(value.markdown)) {
      const trimmed = piece.trim();
      const heading = /^#{1,3} +/.exec(trimmed);
      if (heading) add('heading', trimmed.slice(heading[0].length));
      else add('paragraph', trimmed);
    }
  }
  if (Array.isArray(value.sections)) {
    for (const section of value.sections) {
      if (!isObject(section)) continue;
      add('heading', section.title);
      add('paragraph', firstText(section, ['content', 'summary', 'text']));
      addList(textsOf(section.bullets, []));
      addList(textsOf(section.items, ['text', 'title', 'content']));
    }
  }
  if (Array.isArray(value.components)) {
    for (const component of value.components) {
      if (!isObject(component)) continue;
      const text = firstText(component, ['text', 'content']);
      switch (component.type) {
        case 'h1':
        case 'h2':
        case 'h3':
          add('heading', text);
          break;
        case 'ul':
          addList(textsOf(component.items, ['text']));
          break;
        default:
          add('paragraph', text);
      }
    }
  }
  add('paragraph', value.tldr);
  add('paragraph', value.caption);
  add('paragraph', value.content);

  if (blocks.length === 0) blocks.push({ type: 'raw', text: JSON.stringify(value, null, 2) });
  return blocks;
}
