// The formatting bar over a text selection. It stays out of code blocks and away from
// formulas, and its link field remembers the selection it was opened for.
import type { Editor } from '@tiptap/core';
import { useEditorState } from '@tiptap/react';
import {
  Bold,
  Code,
  Heading1,
  Heading2,
  Heading3,
  Italic,
  Link,
  List,
  ListChecks,
  ListOrdered,
  Sigma,
  SquareSigma,
  Underline,
  type LucideIcon,
} from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { normalizeUrl } from '../../../lib/external-url';
import { DEFAULT_BLOCK_LATEX, DEFAULT_INLINE_LATEX } from './math-nodes';

const OFFSET_ABOVE_PX = 50;
const UNMEASURED_WIDTH_PX = 380;
const MATH_NODES = new Set(['mathInline', 'mathBlock']);

interface Position {
  top: number;
  left: number;
}

function selectionHasMath(editor: Editor): boolean {
  const { from, to } = editor.state.selection;
  let found = false;
  editor.state.doc.nodesBetween(from, to, (node) => {
    if (MATH_NODES.has(node.type.name)) found = true;
    return !found;
  });
  return found;
}

function shouldShow(editor: Editor): boolean {
  const { selection } = editor.state;
  if (selection.empty) return false;
  if (editor.isActive('codeBlock')) return false;
  return !selectionHasMath(editor);
}

function positionOf(editor: Editor, frame: HTMLElement, width: number): Position {
  const { from, to } = editor.state.selection;
  const start = editor.view.coordsAtPos(from);
  const end = editor.view.coordsAtPos(to);
  const box = frame.getBoundingClientRect();
  const middle = (start.left + end.left) / 2;
  const left = Math.min(Math.max(middle - box.left - width / 2, 0), Math.max(box.width - width, 0));
  return { top: start.top - box.top - OFFSET_ABOVE_PX, left };
}

interface ButtonSpec {
  label: string;
  icon: LucideIcon;
  active?: (editor: Editor) => boolean;
  run: (editor: Editor) => void;
}

function replaceWithMath(editor: Editor, block: boolean): void {
  const { from, to } = editor.state.selection;
  const selected = editor.state.doc.textBetween(from, to, ' ');
  const latex = selected || (block ? DEFAULT_BLOCK_LATEX : DEFAULT_INLINE_LATEX);
  const chain = editor.chain().focus().deleteSelection();
  (block ? chain.insertMathBlock(latex) : chain.insertMathInline(latex)).run();
}

const FORMAT: ButtonSpec[] = [
  {
    label: 'Bold (Cmd+B)',
    icon: Bold,
    active: (e) => e.isActive('bold'),
    run: (e) => e.chain().focus().toggleBold().run(),
  },
  {
    label: 'Italic (Cmd+I)',
    icon: Italic,
    active: (e) => e.isActive('italic'),
    run: (e) => e.chain().focus().toggleItalic().run(),
  },
  {
    label: 'Underline (Cmd+U)',
    icon: Underline,
    active: (e) => e.isActive('underline'),
    run: (e) => e.chain().focus().toggleUnderline().run(),
  },
  {
    label: 'Code',
    icon: Code,
    active: (e) => e.isActive('code'),
    run: (e) => e.chain().focus().toggleCode().run(),
  },
];

const BLOCKS: ButtonSpec[][] = [
  [
    {
      label: 'Bullet List',
      icon: List,
      active: (e) => e.isActive('bulletList'),
      run: (e) => e.chain().focus().toggleBulletList().run(),
    },
    {
      label: 'Numbered List',
      icon: ListOrdered,
      active: (e) => e.isActive('orderedList'),
      run: (e) => e.chain().focus().toggleOrderedList().run(),
    },
    {
      label: 'Checklist',
      icon: ListChecks,
      active: (e) => e.isActive('taskList'),
      run: (e) => e.chain().focus().toggleTaskList().run(),
    },
  ],
  [
    {
      label: 'Heading 1',
      icon: Heading1,
      active: (e) => e.isActive('heading', { level: 1 }),
      run: (e) => e.chain().focus().toggleHeading({ level: 1 }).run(),
    },
    {
      label: 'Heading 2',
      icon: Heading2,
      active: (e) => e.isActive('heading', { level: 2 }),
      run: (e) => e.chain().focus().toggleHeading({ level: 2 }).run(),
    },
    {
      label: 'Heading 3',
      icon: Heading3,
      active: (e) => e.isActive('heading', { level: 3 }),
      run: (e) => e.chain().focus().toggleHeading({ level: 3 }).run(),
    },
  ],
  [
    { label: 'Inline Math', icon: Sigma, run: (e) => replaceWithMath(e, false) },
    { label: 'Block Math', icon: SquareSigma, run: (e) => replaceWithMath(e, true) },
  ],
];

function ToolbarButton({ spec, editor }: { spec: ButtonSpec; editor: Editor }) {
  const active = spec.active?.(editor) ?? false;
  const Icon = spec.icon;
  return (
    <button
      type="button"
      aria-label={spec.label}
      title={spec.label}
      aria-pressed={spec.active ? active : undefined}
      onMouseDown={(event) => event.preventDefault()}
      onClick={() => spec.run(editor)}
      className={`flex h-8 w-8 items-center justify-center rounded-md ${
        active ? 'bg-[#111111] text-white' : 'text-[#333333] hover:bg-[#F2F2F2]'
      }`}
    >
      <Icon aria-hidden className="h-4 w-4" />
    </button>
  );
}

interface LinkField {
  range: { from: number; to: number } | null;
  text: string;
}

function applyLink(editor: Editor, field: LinkField): void {
  const href = normalizeUrl(field.text);
  if (!href) {
    editor.chain().focus().extendMarkRange('link').unsetLink().run();
    return;
  }
  const chain = editor.chain().focus();
  if (field.range && field.range.from !== field.range.to) chain.setTextSelection(field.range);
  else if (editor.isActive('link')) chain.extendMarkRange('link');
  chain.setLink({ href }).run();
}

export function SelectionToolbar({
  editor,
  frame,
}: {
  editor: Editor;
  frame: RefObject<HTMLElement | null>;
}) {
  const toolbar = useRef<HTMLDivElement>(null);
  const width = useRef(UNMEASURED_WIDTH_PX);
  const [position, setPosition] = useState<Position | null>(null);
  const [link, setLink] = useState<LinkField | null>(null);
  const linkOpen = useRef(false);
  useLayoutEffect(() => {
    linkOpen.current = link !== null;
  }, [link]);
  // Re-render on every transaction so that the buttons' active states follow the selection.
  useEditorState({ editor, selector: ({ transactionNumber }) => transactionNumber });

  useEffect(() => {
    const evaluate = () => {
      setLink(null);
      if (!frame.current || !shouldShow(editor)) return setPosition(null);
      setPosition(positionOf(editor, frame.current, width.current));
    };
    const blur = () => {
      if (!linkOpen.current) setPosition(null);
    };
    editor.on('selectionUpdate', evaluate);
    editor.on('blur', blur);
    return () => {
      editor.off('selectionUpdate', evaluate);
      editor.off('blur', blur);
    };
  }, [editor, frame]);

  useLayoutEffect(() => {
    if (position && toolbar.current) width.current = toolbar.current.offsetWidth || width.current;
  });

  if (!position) return null;

  const linkButton: ButtonSpec = {
    label: 'Add Link',
    icon: Link,
    active: (e) => e.isActive('link'),
    run: (e) => {
      const { from, to } = e.state.selection;
      const current: unknown = e.getAttributes('link').href;
      setLink({ range: { from, to }, text: typeof current === 'string' ? current : '' });
    },
  };
  const closeLink = (restore: boolean) => {
    const range = link?.range;
    setLink(null);
    if (restore && range) editor.chain().focus().setTextSelection(range).run();
  };

  return (
    <div
      ref={toolbar}
      role="toolbar"
      aria-label="Formatting"
      style={{ top: position.top, left: position.left }}
      className="absolute z-20 flex items-center gap-0.5 rounded-xl border border-[#E5E5E5] bg-white p-1 shadow-lg"
    >
      {link ? (
        <div className="flex items-center gap-1 px-1">
          <input
            autoFocus
            value={link.text}
            placeholder="Enter URL..."
            aria-label="Link address"
            onChange={(event) => setLink({ ...link, text: event.target.value })}
            onKeyDown={(event) => {
              if (event.key === 'Enter') {
                event.preventDefault();
                applyLink(editor, link);
                setLink(null);
              } else if (event.key === 'Escape') {
                event.preventDefault();
                closeLink(true);
              }
            }}
            className="h-8 w-56 rounded-md border border-[#E5E5E5] px-2 text-[13px] outline-none"
          />
          <button
            type="button"
            onClick={() => {
              applyLink(editor, link);
              setLink(null);
            }}
            className="h-8 rounded-md bg-[#111111] px-3 text-[13px] text-white"
          >
            Set
          </button>
          <button
            type="button"
            onClick={() => closeLink(true)}
            className="h-8 rounded-md px-3 text-[13px] text-[#333333] hover:bg-[#F2F2F2]"
          >
            Cancel
          </button>
        </div>
      ) : (
        [FORMAT, [linkButton], ...BLOCKS].map((group, index) => (
          <div key={index} className="flex items-center gap-0.5">
            {index > 0 && <span aria-hidden className="mx-1 h-5 w-px bg-[#E5E5E5]" />}
            {group.map((spec) => (
              <ToolbarButton key={spec.label} spec={spec} editor={editor} />
            ))}
          </div>
        ))
      )}
    </div>
  );
}
