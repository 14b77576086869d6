// Editing one formula's LaTeX. Cmd/Ctrl+Enter saves, Escape or the backdrop cancels; an
// unchanged expression saves nothing.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Dialog } from '../../../components/settings/Dialog';
import type { MathEditRequest } from './math-edit-request';

const SELECT_DELAY_MS = 50;
const MAX_HEIGHT_PX = 240;

export function MathEditDialog({
  request,
  onClose,
}: {
  request: MathEditRequest;
  onClose: () => void;
}) {
  const [latex, setLatex] = useState(request.latex);
  const field = useRef<HTMLTextAreaElement>(null);
  const minHeight = request.displayMode ? 96 : 56;

  useEffect(() => {
    const timer = window.setTimeout(() => {
      field.current?.focus();
      field.current?.select();
    }, SELECT_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, []);

  useLayoutEffect(() => {
    const area = field.current;
    if (!area) return;
    area.style.height = 'auto';
    area.style.height = `${Math.min(Math.max(area.scrollHeight, minHeight), MAX_HEIGHT_PX)}px`;
  }, [latex, minHeight]);

  const save = () => {
    if (latex !== request.latex) request.onSave(latex);
    onClose();
  };

  return (
    <Dialog
      open
      onClose={onClose}
      title={`Edit ${request.displayMode ? 'Math Block' : 'Inline Math'}`}
    >
      <label className="flex flex-col gap-2 text-[13px] font-medium text-[#333333]">
        LaTeX Expression
        <textarea
          ref={field}
          value={latex}
          spellCheck={false}
          placeholder="Enter LaTeX expression..."
          onChange={(event) => setLatex(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && (event.metaKey || event.ctrlKey)) {
              event.preventDefault();
              save();
            }
          }}
          style={{ minHeight, maxHeight: MAX_HEIGHT_PX }}
          className="w-full resize-none rounded-lg border border-[#E5E5E5] p-2 font-mono text-[13px] font-normal outline-none focus:border-[#999999]"
        />
      </label>
      <p className="mt-2 text-[12px] text-[#888888]">
        Press <kbd className="font-semibold">Cmd/Ctrl + Enter</kbd> to save,{' '}
        <kbd className="font-semibold">Esc</kbd> to cancel
      </p>
      <div className="mt-4 flex justify-end gap-2">
        <button
          type="button"
          onClick={onClose}
          className="rounded-lg px-4 py-2 text-[13px] text-[#333333] hover:bg-[#F2F2F2]"
        >
          Cancel
        </button>
        <button
          type="button"
          onClick={save}
          className="rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white"
        >
          Save
        </button>
      </div>
    </Dialog>
  );
}
