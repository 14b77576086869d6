// A view's search field, with the way back to the root view in front of it. It takes the
// focus on the frame after its view opens, unless the palette is already closing.
import { ArrowLeft, Search } from 'lucide-react';
import { useEffect, useRef, type KeyboardEvent } from 'react';
import { moveHighlight } from './palette-views';

export function PaletteField({
  value,
  placeholder,
  closing,
  onChange,
  onKeyDown,
  onBack,
}: {
  value: string;
  placeholder: string;
  closing: boolean;
  onChange: (text: string) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  onBack?: () => void;
}) {
  const field = useRef<HTMLInputElement>(null);
  const closingAtMount = useRef(closing);
  useEffect(() => {
    if (closingAtMount.current) return;
    const frame = requestAnimationFrame(() => field.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, []);
  return (
    <div className="flex items-center gap-2 border-b border-[#EDEDED] px-4 py-3">
      {onBack ? (
        <button
          type="button"
          aria-label="Back to search menu"
          onClick={onBack}
          className="rounded-md p-1 text-[#666666] hover:bg-[#F2F2F2] hover:text-[#111111]"
        >
          <ArrowLeft aria-hidden className="h-4 w-4" />
        </button>
      ) : (
        <Search aria-hidden className="h-4 w-4 text-[#8A8A8A]" />
      )}
      <input
        ref={field}
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={onKeyDown}
        className="min-w-0 flex-1 bg-transparent text-[15px] text-[#111111] outline-none placeholder:text-[#9A9A9A]"
      />
    </div>
  );
}

/**
 * The keys the views share: Escape (and, where `onEmptyDelete` is given, Backspace or
 * Delete in an empty field) leaves the view; the arrows move the highlight; Enter hands
 * the highlighted row to `onEnter`.
 */
export function listKeyHandler({
  input,
  count,
  highlight,
  setHighlight,
  onEnter,
  onEscape,
  onEmptyDelete,
}: {
  input: string;
  count: number;
  highlight: number;
  setHighlight: (index: number) => void;
  onEnter: (index: number) => void;
  onEscape: () => void;
  onEmptyDelete?: () => void;
}) {
  return (event: KeyboardEvent<HTMLInputElement>) => {
    const deleting = event.key === 'Backspace' || event.key === 'Delete';
    if (event.key === 'Escape') {
      event.preventDefault();
      onEscape();
    } else if (deleting && input === '' && onEmptyDelete) {
      event.preventDefault();
      onEmptyDelete();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight(moveHighlight(highlight, count, event.key));
    } else if (event.key === 'Enter' && highlight >= 0 && highlight < count) {
      event.preventDefault();
      onEnter(highlight);
    }
  };
}
