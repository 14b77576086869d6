// The summary as rich text. Every change becomes Markdown again and goes to the save
// callback through the save cycle; content set here never counts as a change.
import 'katex/dist/katex.min.css';
import './summary-editor.css';
import { EditorContent, useEditor } from '@tiptap/react';
import { Check } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Spinner } from '../../../components/settings/Dialog';
import { htmlToMarkdown } from '../model/html-to-markdown';
import { markdownToHtml } from '../model/markdown-to-html';
import { DEFAULT_PLACEHOLDER, editorExtensions } from './editor-extensions';
import { MATH_EDIT_REQUEST_EVENT, type MathEditRequest } from './math-edit-request';
import { MathEditDialog } from './MathEditDialog';
import { SaveCycle } from './save-cycle';
import { SelectionToolbar } from './SelectionToolbar';

export interface SummaryEditorProps {
  content: string;
  onSave: (markdown: string) => void;
  placeholder?: string;
  saving?: boolean;
  saved?: boolean;
  /** False while the summary is locked: the editor then takes no input, keys included. */
  editable?: boolean;
}

export function SummaryEditor({
  content,
  onSave,
  placeholder = DEFAULT_PLACEHOLDER,
  saving = false,
  saved = false,
  editable = true,
}: SummaryEditorProps) {
  const [cycle] = useState(() => new SaveCycle(content, onSave));
  useLayoutEffect(() => cycle.setSave(onSave), [cycle, onSave]);
  // Off while the editor itself sets content, so that doing so is never saved.
  const ready = useRef(false);
  const frame = useRef<HTMLDivElement>(null);
  const [mathRequest, setMathRequest] = useState<MathEditRequest | null>(null);

  const editor = useEditor({
    extensions: editorExtensions(placeholder),
    content: markdownToHtml(content),
    immediatelyRender: true,
    editable,
    onCreate: () => {
      requestAnimationFrame(() => {
        ready.current = true;
      });
    },
    onUpdate: ({ editor: current }) => {
      if (ready.current) cycle.change(htmlToMarkdown(current.getHTML()));
    },
    onBlur: () => cycle.flush(),
  });

  useEffect(() => {
    if (cycle.receive(content) !== 'apply') return;
    ready.current = false;
    editor.commands.setContent(markdownToHtml(content), { emitUpdate: false });
    const frameId = requestAnimationFrame(() => {
      ready.current = true;
    });
    return () => cancelAnimationFrame(frameId);
  }, [content, cycle, editor]);

  useEffect(() => {
    if (editor.isEditable !== editable) editor.setEditable(editable, false);
  }, [editor, editable]);

  useEffect(() => () => cycle.flush(), [cycle]);

  useEffect(() => {
    const open = (event: Event) => setMathRequest((event as CustomEvent<MathEditRequest>).detail);
    window.addEventListener(MATH_EDIT_REQUEST_EVENT, open);
    return () => window.removeEventListener(MATH_EDIT_REQUEST_EVENT, open);
  }, []);

  return (
    <div ref={frame} className="summary-editor relative">
      <EditorContent editor={editor} />
      <SelectionToolbar editor={editor} frame={frame} />
      <div
        className="mt-4 flex h-5 items-center gap-1.5 text-[12px] text-[#888888]"
        aria-live="polite"
      >
        {saving ? (
          <>
            <Spinner className="h-3 w-3" /> Saving
          </>
        ) : saved ? (
          <>
            <Check aria-hidden className="h-3.5 w-3.5 text-[#12B76A]" /> Saved
          </>
        ) : null}
      </div>
      {mathRequest && <MathEditDialog request={mathRequest} onClose={() => setMathRequest(null)} />}
    </div>
  );
}
