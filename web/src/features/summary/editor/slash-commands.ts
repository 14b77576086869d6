// The block types offered by typing "/": each removes the typed "/" and query, then acts,
// keeping the focus in the editor.
import type { Editor, Range } from '@tiptap/core';
import { DEFAULT_BLOCK_LATEX, DEFAULT_INLINE_LATEX } from './math-nodes';

export interface SlashCommand {
  title: string;
  description: string;
  icon: string;
  run: (editor: Editor, range: Range) => void;
}

const command =
  (act: (chain: ReturnType<Editor['chain']>) => ReturnType<Editor['chain']>) =>
  (editor: Editor, range: Range) => {
    act(editor.chain().focus().deleteRange(range)).run();
  };

export const SLASH_COMMANDS: SlashCommand[] = [
  {
    title: 'Heading 1',
    description: 'Large section heading',
    icon: 'H1',
    run: command((chain) => chain.setNode('heading', { level: 1 })),
  },
  {
    title: 'Heading 2',
    description: 'Medium section heading',
    icon: 'H2',
    run: command((chain) => chain.setNode('heading', { level: 2 })),
  },
  {
    title: 'Heading 3',
    description: 'Small section heading',
    icon: 'H3',
    run: command((chain) => chain.setNode('heading', { level: 3 })),
  },
  {
    title: 'Bullet List',
    description: 'Create a simple bullet list',
    icon: '•',
    run: command((chain) => chain.toggleBulletList()),
  },
  {
    title: 'Numbered List',
    description: 'Create a numbered list',
    icon: '1.',
    run: command((chain) => chain.toggleOrderedList()),
  },
  {
    title: 'Task List',
    description: 'Create a todo list with checkboxes',
    icon: '☐',
    run: command((chain) => chain.toggleTaskList()),
  },
  {
    title: 'Code Block',
    description: 'Insert a code block',
    icon: '</>',
    run: command((chain) => chain.toggleCodeBlock()),
  },
  {
    title: 'Blockquote',
    description: 'Insert a quote block',
    icon: '"',
    run: command((chain) => chain.toggleBlockquote()),
  },
  {
    title: 'Math Inline',
    description: 'Insert inline math equation',
    icon: 'Σ',
    run: command((chain) => chain.insertMathInline(DEFAULT_INLINE_LATEX)),
  },
  {
    title: 'Math Block',
    description: 'Insert block math equation',
    icon: '∫',
    run: command((chain) => chain.insertMathBlock(DEFAULT_BLOCK_LATEX)),
  },
  {
    title: 'Divider',
    description: 'Insert a horizontal line',
    icon: '—',
    run: command((chain) => chain.setHorizontalRule()),
  },
];

/** The commands whose title or description holds the query, in any letter case. */
export function filterSlashCommands(query: string): SlashCommand[] {
  const needle = query.toLowerCase();
  return SLASH_COMMANDS.filter(
    (item) =>
      item.title.toLowerCase().includes(needle) || item.description.toLowerCase().includes(needle),
  );
}
