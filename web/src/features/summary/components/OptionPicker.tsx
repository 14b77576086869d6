// One list to choose from in the summary-details dialog, with its search field.
import { Check, X } from 'lucide-react';
import { useState } from 'react';
import { Spinner } from '../../../components/settings/Dialog';
import { matchesSearch } from '../model/summary-details';

export interface PickerOption {
  id: string;
  title: string;
  description?: string;
  chip?: string;
}

export function OptionPicker({
  title,
  options,
  selectedId,
  loading,
  emptyText,
  onChoose,
  onClose,
}: {
  title: string;
  options: PickerOption[];
  selectedId: string;
  loading: boolean;
  emptyText: string;
  onChoose: (id: string) => void;
  onClose: () => void;
}) {
  const [query, setQuery] = useState('');
  const shown = options.filter((option) => matchesSearch(query, option.title, option.description));
  let body;
  if (loading)
    body = (
      <div className="flex justify-center py-8">
        <Spinner className="h-5 w-5 text-[#111111]" />
      </div>
    );
  else if (shown.length === 0)
    body = (
      <p className="py-8 text-center text-[14px] text-[#888888]">
        {options.length === 0 ? emptyText : 'No results found'}
      </p>
    );
  else
    body = (
      <ul role="listbox" aria-label={title} className="flex max-h-[320px] flex-col overflow-y-auto">
        {shown.map((option) => (
          <li key={option.id}>
            <button
              type="button"
              role="option"
              aria-selected={option.id === selectedId}
              onClick={() => onChoose(option.id)}
              className="flex w-full items-center gap-3 rounded-lg px-3 py-2 text-left hover:bg-[#F5F5F5]"
            >
              <span className="flex min-w-0 flex-1 flex-col">
                <span className="flex items-center gap-2 text-[14px] font-medium text-[#111111]">
                  {option.title}
                  {option.chip && (
                    <span className="rounded-full bg-[#EEF4FF] px-2 py-0.5 text-[11px] font-medium text-[#3538CD]">
                      {option.chip}
                    </span>
                  )}
                </span>
                {option.description && (
                  <span className="text-[12px] text-[#888888]">{option.description}</span>
                )}
              </span>
              {option.id === selectedId && (
                <Check aria-label="Selected" className="h-4 w-4 text-[#111111]" />
              )}
            </button>
          </li>
        ))}
      </ul>
    );
  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-center justify-between">
        <h2 className="text-[17px] font-semibold text-[#111111]">{title}</h2>
        <button
          type="button"
          aria-label="Close"
          onClick={onClose}
          className="rounded p-1 text-[#666666] hover:bg-[#F2F2F2]"
        >
          <X className="h-4 w-4" />
        </button>
      </div>
      <input
        type="search"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
        placeholder="Search..."
        aria-label="Search..."
        className="h-9 rounded-lg bg-[#F3F3F3] px-3 text-[14px] outline-none"
      />
      {body}
    </div>
  );
}
