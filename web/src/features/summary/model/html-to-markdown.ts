// The editor's HTML as the Markdown the service stores. Formulas are written as they were
// typed (never escaped), checklists as "- [x]" lines, and the empty list items and markers
// that editing leaves behind are dropped.
import TurndownService from 'turndown';
import {
  MATH_BLOCK_TYPE,
  MATH_INLINE_TYPE,
  mathBlockMarkdown,
  mathInlineMarkdown,
} from './math-markdown';

const MATH_SELECTOR = `[data-type="${MATH_BLOCK_TYPE}"], [data-type="${MATH_INLINE_TYPE}"]`;

function mathOf(node: HTMLElement): string | undefined {
  const type = node.getAttribute('data-type');
  if (type !== MATH_BLOCK_TYPE && type !== MATH_INLINE_TYPE) return undefined;
  const latex = node.getAttribute('data-latex') ?? '';
  return type === MATH_BLOCK_TYPE ? mathBlockMarkdown(latex) : mathInlineMarkdown(latex);
}

const isTaskItem = (node: HTMLElement) =>
  node.nodeName === 'LI' && node.getAttribute('data-type') === 'taskItem';

function checkboxOf(node: HTMLElement): HTMLInputElement | null {
  return node.querySelector('input[type="checkbox"]');
}

const taskLine = (checked: boolean, content: string) => {
  const text = content.trim();
  return text ? `- [${checked ? 'x' : ' '}] ${text}\n` : '';
};

/** A list item with one space after its marker, tight like the service writes its lists. */
function listItem(content: string, node: HTMLElement): string {
  const parent = node.parentElement;
  let prefix = '- ';
  if (parent?.nodeName === 'OL') {
    const start = Number(parent.getAttribute('start') ?? '1') || 1;
    prefix = `${start + [...parent.children].indexOf(node)}. `;
  }
  const body = content
    .replace(/^\n+|\n+$/g, '')
    // A nested list follows its item's text directly.
    .replace(/\n{2,}(?=(?:[-*+]|\d+\.) )/g, '\n')
    .replace(/\n/g, `\n${' '.repeat(prefix.length)}`)
    .replace(/\n +\n/g, '\n\n');
  return `${prefix}${body}${node.nextElementSibling ? '\n' : ''}`;
}

// Formulas get a stand-in text while converting: an empty element would let the converter
// swallow the blank after it ("$x$ and" would become "$x$and").
const MATH_STAND_IN = 'm';

function createService(): TurndownService {
  const service = new TurndownService({
    headingStyle: 'atx',
    bulletListMarker: '-',
    emDelimiter: '*',
    codeBlockStyle: 'fenced',
    preformattedCode: true,
    // Atom nodes such as formulas have no text, so they arrive here as "blank".
    blankReplacement: (_content, node) => {
      const math = mathOf(node);
      if (math !== undefined) return math;
      return node.nodeName === 'BR' ? '\n' : '';
    },
  });
  service.addRule('listItem', {
    filter: 'li',
    replacement: (content, node) => listItem(content, node),
  });
  service.addRule('math', {
    filter: (node) => mathOf(node) !== undefined,
    replacement: (_content, node) => mathOf(node) ?? '',
  });
  service.addRule('taskItem', {
    filter: (node) => isTaskItem(node),
    replacement: (content, node) => taskLine(node.getAttribute('data-checked') === 'true', content),
  });
  service.addRule('taskList', {
    filter: (node) => node.nodeName === 'UL' && node.getAttribute('data-type') === 'taskList',
    replacement: (content) => `\n\n${content}\n\n`,
  });
  service.addRule('checkboxItem', {
    filter: (node) => node.nodeName === 'LI' && checkboxOf(node) !== null,
    replacement: (content, node) =>
      taskLine(checkboxOf(node)?.hasAttribute('checked') ?? false, content),
  });
  service.addRule('blankItem', {
    filter: (node) => node.nodeName === 'LI' && (node.textContent ?? '').trim() === '',
    replacement: () => '',
  });
  return service;
}

const service = createService();

function hasMath(element: Element): boolean {
  return element.querySelector(MATH_SELECTOR) !== null;
}

function dropBlankItems(body: HTMLElement): void {
  for (const item of [...body.querySelectorAll('li')].reverse()) {
    if ((item.textContent ?? '').trim() === '' && !hasMath(item)) item.remove();
  }
  for (const list of [...body.querySelectorAll('ul, ol')].reverse()) {
    if (list.querySelector('li') === null) list.remove();
  }
}

/** Drops the bare markers and empty lines that editing leaves behind. */
export function cleanUpMarkdown(markdown: string): string {
  return markdown
    .replace(/^[ \t]*-[ \t]*\[[ \t]*[xX]?[ \t]*\][ \t]*$/gm, '')
    .replace(/^[ \t]*-[ \t]*$/gm, '')
    .replace(/^[ \t]*\d+\.[ \t]*$/gm, '')
    .replace(/^[ \t]*\.[ \t]*\[\]?[ \t]*$/gm, '')
    .replace(/\n{2,}(\$\$[^$]+\$\$)\n{2,}/g, '\n\n$1\n\n')
    .replace(/\n{3,}/g, '\n\n')
    .trim();
}

export function htmlToMarkdown(html: string): string {
  if (!html) return '';
  try {
    const document = new DOMParser().parseFromString(`<body>${html}</body>`, 'text/html');
    dropBlankItems(document.body);
    for (const math of document.body.querySelectorAll(MATH_SELECTOR))
      math.textContent = MATH_STAND_IN;
    return cleanUpMarkdown(service.turndown(document.body));
  } catch (cause) {
    console.error('Error converting HTML to markdown:', cause);
    return '';
  }
}
