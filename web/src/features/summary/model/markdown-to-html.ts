// A summary's Markdown as the editor's HTML: dollar amounts kept literal, formulas as math
// nodes, checklists as task lists, and the empty blocks the service leaves behind dropped.
import { Marked } from 'marked';
import { escapeDollarAmounts } from '../../../lib/markdown/escape-dollars';
import { MATH_BLOCK_TYPE, MATH_INLINE_TYPE, mathExtensions } from './math-markdown';

const marked = new Marked({ async: false }, { extensions: mathExtensions });

const MATH_SELECTOR = `[data-type="${MATH_BLOCK_TYPE}"], [data-type="${MATH_INLINE_TYPE}"]`;

function hasContent(element: Element): boolean {
  return (
    (element.textContent ?? '').trim() !== '' ||
    element.querySelector(`${MATH_SELECTOR}, hr`) !== null
  );
}

/** The check box a GFM task item starts with, directly or inside its first paragraph. */
function leadingCheckbox(item: Element): HTMLInputElement | null {
  const first = item.firstElementChild;
  const candidate = first?.tagName === 'P' ? first.firstElementChild : first;
  if (!(candidate instanceof HTMLInputElement) || candidate.type !== 'checkbox') return null;
  const before = candidate.previousSibling;
  return before && (before.textContent ?? '').trim() !== '' ? null : candidate;
}

function toTaskItem(item: Element, checkbox: HTMLInputElement): void {
  const checked = checkbox.hasAttribute('checked');
  const after = checkbox.nextSibling;
  if (after && after.nodeType === after.TEXT_NODE)
    after.textContent = (after.textContent ?? '').replace(/^\s+/, '');
  checkbox.remove();
  item.setAttribute('data-type', 'taskItem');
  item.setAttribute('data-checked', String(checked));
}

/** A list holding task items becomes a task list; plain items around them keep lists of their own. */
function convertTaskList(list: Element): void {
  const items = [...list.children].filter((child) => child.tagName === 'LI');
  const tasks = items.map((item) => {
    const checkbox = leadingCheckbox(item);
    if (checkbox) toTaskItem(item, checkbox);
    return checkbox !== null;
  });
  if (!tasks.includes(true)) return;
  if (tasks.every(Boolean)) {
    list.setAttribute('data-type', 'taskList');
    return;
  }
  const document = list.ownerDocument;
  let current: Element | null = null;
  let currentIsTask = false;
  items.forEach((item, index) => {
    const isTask = tasks[index]!;
    if (!current || currentIsTask !== isTask) {
      current = document.createElement('ul');
      if (isTask) current.setAttribute('data-type', 'taskList');
      list.before(current);
      currentIsTask = isTask;
    }
    current.append(item);
  });
  list.remove();
}

const BLOCK_TAGS = new Set(['P', 'DIV', 'UL', 'OL', 'LI', 'PRE', 'BLOCKQUOTE', 'TABLE', 'HR']);
const isBlockNode = (node: Node) => BLOCK_TAGS.has(node.nodeName) || /^H[1-6]$/.test(node.nodeName);

/**
 * A formula inside a sentence has already closed its paragraph while parsing; the text
 * after it is gathered into a paragraph of its own and the edges next to it are trimmed.
 */
function settleBlockMath(block: Element): void {
  const before = block.previousSibling;
  if (before?.nodeName === 'P' && before.lastChild?.nodeType === before.TEXT_NODE)
    before.lastChild.textContent = (before.lastChild.textContent ?? '').replace(/\s+$/, '');
  if (block.parentElement?.nodeName === 'LI') return;
  const after = block.ownerDocument.createElement('p');
  while (block.nextSibling && !isBlockNode(block.nextSibling)) after.append(block.nextSibling);
  if (after.firstChild?.nodeType === after.TEXT_NODE)
    after.firstChild.textContent = (after.firstChild.textContent ?? '').replace(/^\s+/, '');
  if (hasContent(after)) block.after(after);
}

function removeEmpty(body: HTMLElement): void {
  for (const paragraph of body.querySelectorAll('p')) {
    if (!hasContent(paragraph)) paragraph.remove();
  }
  // Innermost first, so that a list emptied by its items goes too.
  for (const item of [...body.querySelectorAll('li')].reverse()) {
    if (!hasContent(item)) item.remove();
  }
  for (const list of [...body.querySelectorAll('ul, ol')].reverse()) {
    if (list.querySelector('li') === null) list.remove();
  }
}

export function markdownToHtml(markdown: string): string {
  if (!markdown) return '';
  const html = marked.parse(escapeDollarAmounts(markdown)) as string;
  const document = new DOMParser().parseFromString(`<body>${html}</body>`, 'text/html');
  const body = document.body;
  for (const list of body.querySelectorAll('ul')) convertTaskList(list);
  for (const block of body.querySelectorAll(`[data-type="${MATH_BLOCK_TYPE}"]`))
    settleBlockMath(block);
  removeEmpty(body);
  return body.innerHTML.trim();
}
