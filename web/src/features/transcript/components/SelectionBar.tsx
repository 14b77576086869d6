// The bar of selection mode: how many are selected, select all or none, copy with its
// options, and a new speaker for the selection.
import { ChevronDown } from 'lucide-react';
import { useRef } from 'react';
import { useDismiss } from '../../../components/useDismiss';
import type { CopyOptions } from '../model/copy-format';

export interface SelectionBarProps {
  selectedCount: number;
  allSelected: boolean;
  onToggleAll: () => void;
  onClear: () => void;
  copyOptions: CopyOptions;
  onCopyOptions: (options: CopyOptions) => void;
  copyMenuOpen: boolean;
  onCopyMenu: (open: boolean) => void;
  onCopy: () => void;
  onChangeSpeaker: () => void;
}

const COPY_OPTIONS: [keyof CopyOptions, string][] = [
  ['includeSpeaker', 'Include speaker'],
  ['includeTimestamp', 'Include timestamps'],
];

const barButton =
  'rounded-lg px-2.5 py-1 text-[13px] font-medium text-[#111111] hover:bg-white disabled:cursor-not-allowed disabled:opacity-40';

export function SelectionBar({
  selectedCount,
  allSelected,
  onToggleAll,
  onClear,
  copyOptions,
  onCopyOptions,
  copyMenuOpen,
  onCopyMenu,
  onCopy,
  onChangeSpeaker,
}: SelectionBarProps) {
  const menu = useRef<HTMLDivElement>(null);
  useDismiss(menu, () => onCopyMenu(false), copyMenuOpen);
  const none = selectedCount === 0;
  return (
    <div
      role="toolbar"
      aria-label="Selection"
      className="mb-3 flex items-center gap-1 rounded-xl bg-[#F2F2F7] px-3 py-2"
    >
      <span className="mr-2 text-[13px] text-[#3C3C43]">{selectedCount} selected</span>
      <button type="button" className={barButton} onClick={onToggleAll}>
        {allSelected ? 'Clear all' : 'Select all'}
      </button>
      <button type="button" className={barButton} onClick={onClear}>
        Clear
      </button>
      <div ref={menu} className="relative ml-auto flex items-center">
        <button type="button" className={barButton} disabled={none} onClick={onCopy}>
          Copy
        </button>
        <button
          type="button"
          aria-label="Copy options"
          aria-expanded={copyMenuOpen}
          disabled={none}
          className={barButton}
          onClick={() => onCopyMenu(!copyMenuOpen)}
        >
          <ChevronDown className="h-3.5 w-3.5" />
        </button>
        {copyMenuOpen && (
          <div className="absolute right-0 top-full z-20 mt-1 w-48 rounded-xl bg-white p-2 shadow-lg">
            {COPY_OPTIONS.map(([option, label]) => (
              <label key={option} className="flex items-center gap-2 px-1 py-1 text-[13px]">
                <input
                  type="checkbox"
                  checked={copyOptions[option]}
                  onChange={(event) =>
                    onCopyOptions({ ...copyOptions, [option]: event.target.checked })
                  }
                />
                {label}
              </label>
            ))}
          </div>
        )}
      </div>
      <button type="button" className={barButton} disabled={none} onClick={onChangeSpeaker}>
        Change speaker
      </button>
    </div>
  );
}
