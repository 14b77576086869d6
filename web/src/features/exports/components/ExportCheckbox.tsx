// The dialog's square check box: on, off, or some of a group on.
import { Check } from 'lucide-react';

export function ExportCheckbox({
  state,
  onClick,
  label,
}: {
  state: boolean | 'some';
  onClick: () => void;
  label: string;
}) {
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={state === 'some' ? 'mixed' : state}
      aria-label={label}
      onClick={onClick}
      className={`flex h-4 w-4 shrink-0 items-center justify-center rounded border ${
        state ? 'border-[#111111] bg-[#111111] text-white' : 'border-[#C4C4C4] bg-white'
      }`}
    >
      {state === 'some' ? (
        <span className="h-0.5 w-2 bg-white" />
      ) : state ? (
        <Check className="h-3 w-3" />
      ) : null}
    </button>
  );
}
