// A labelled drop-down: Enter, Space or Down opens it; Up and Down move the highlight
// (stopping at the ends), Enter chooses, Escape or a click outside closes.
import { Check, ChevronDown, Loader2 } from 'lucide-react';
import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { useDismiss } from './useDismiss';

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectFieldProps {
  label: string;
  value: string | null;
  options: readonly SelectOption[];
  onChange: (value: string) => void;
  placeholder?: string;
  disabled?: boolean;
  loading?: boolean;
}

export function SelectField({
  label,
  value,
  options,
  onChange,
  placeholder = 'Select',
  disabled = false,
  loading = false,
}: SelectFieldProps) {
  const id = useId();
  const root = useRef<HTMLDivElement>(null);
  const listbox = useRef<HTMLUListElement>(null);
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(0);
  const inactive = disabled || loading || options.length === 0;
  const chosenIndex = options.findIndex((option) => option.value === value);
  const chosen = chosenIndex >= 0 ? options[chosenIndex] : undefined;
  useDismiss(root, () => setOpen(false), open);

  useEffect(() => {
    if (!open) return;
    listbox.current
      ?.querySelector<HTMLElement>(`[data-index="${highlight}"]`)
      ?.scrollIntoView({ block: 'nearest' });
  }, [open, highlight]);

  const show = () => {
    if (inactive) return;
    setHighlight(chosenIndex >= 0 ? chosenIndex : 0);
    setOpen(true);
  };
  const choose = (index: number) => {
    const option = options[index];
    setOpen(false);
    if (option) onChange(option.value);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (!open) {
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'ArrowDown') {
        event.preventDefault();
        show();
      }
      return;
    }
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      setHighlight((index) => Math.min(index + 1, options.length - 1));
    } else if (event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight((index) => Math.max(index - 1, 0));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      choose(highlight);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      setOpen(false);
    }
  };

  return (
    <div ref={root} className="relative flex min-w-0 flex-1 flex-col gap-1">
      <span id={`${id}-label`} className="text-[12px] font-medium text-[#777777]">
        {label}
      </span>
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-labelledby={`${id}-label`}
        disabled={inactive}
        onClick={() => (open ? setOpen(false) : show())}
        onKeyDown={onKeyDown}
        className="flex h-9 w-full items-center gap-2 rounded-lg border border-[#E0E0E0] bg-white px-2.5 text-left text-[13px] disabled:cursor-not-allowed disabled:bg-[#F7F7F7] disabled:text-[#999999]"
      >
        <span className={`min-w-0 flex-1 truncate ${chosen ? 'text-[#111111]' : 'text-[#999999]'}`}>
          {loading ? 'Loading...' : (chosen?.label ?? placeholder)}
        </span>
        {loading ? (
          <Loader2 aria-hidden className="h-3.5 w-3.5 animate-spin" />
        ) : (
          <ChevronDown aria-hidden className="h-3.5 w-3.5 text-[#777777]" />
        )}
      </button>
      {open && (
        <ul
          ref={listbox}
          role="listbox"
          aria-labelledby={`${id}-label`}
          className="absolute left-0 right-0 top-full z-30 mt-1 max-h-[180px] overflow-y-auto rounded-lg border border-[#E5E5E5] bg-white py-1 shadow-lg"
        >
          {options.map((option, index) => (
            <li
              key={option.value}
              role="option"
              data-index={index}
              aria-selected={option.value === value}
              onPointerEnter={() => setHighlight(index)}
              onClick={() => choose(index)}
              className={`flex cursor-pointer items-center gap-2 px-2.5 py-1.5 text-[13px] ${
                index === highlight ? 'bg-[#F2F2F2]' : ''
              }`}
            >
              <span className="min-w-0 flex-1 truncate">{option.label}</span>
              {option.value === value && <Check aria-hidden className="h-3.5 w-3.5" />}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
