// The summary editor's document: headings of three levels, the usual marks and lists,
// checklists that do not nest, formulas and the "/" menu.
import type { Extensions } from '@tiptap/core';
import { TaskItem, TaskList } from '@tiptap/extension-list';
import TextAlign from '@tiptap/extension-text-align';
import { Placeholder } from '@tiptap/extensions';
import StarterKit from '@tiptap/starter-kit';
import { MathBlock, MathInline } from './math-nodes';
import { SlashCommandExtension } from './slash-command';

export const DEFAULT_PLACEHOLDER = "Start writing your summary, use '/' for commands...";

export function editorExtensions(placeholder: string): Extensions {
  return [
    StarterKit.configure({
      heading: { levels: [1, 2, 3] },
      link: {
        openOnClick: false,
        HTMLAttributes: { class: 'text-blue-500 underline hover:text-blue-600' },
      },
    }),
    TextAlign.configure({ types: ['heading', 'paragraph'] }),
    TaskList.configure({ HTMLAttributes: { class: 'task-list' } }),
    TaskItem.configure({ nested: false, HTMLAttributes: { class: 'task-item' } }),
    // Only top-level paragraphs, so never inside lists, quotes or code.
    Placeholder.configure({
      placeholder: ({ node }) => (node.type.name === 'paragraph' ? placeholder : ''),
      showOnlyWhenEditable: true,
      showOnlyCurrent: true,
      includeChildren: false,
    }),
    MathInline,
    MathBlock,
    SlashCommandExtension,
  ];
}
