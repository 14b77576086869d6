// A searchable single choice among simple options (the Summary language picker).
import { useState } from 'react';
import { EmptyList, matching, PickerShell, SelectedMark } from './PickerShell';

export interface OptionPickerProps<T> {
  title: string;
  options: T[];
  selectedValue: string;
  onSelect: (option: T) => void;
  onClose: () => void;
  valueKey: keyof T & string;
  labelKey: keyof T & string;
  isLoading?: boolean;
  isUpdating?: boolean;
}

export function OptionPicker<T extends Record<string, unknown>>({
  title,
  options,
  selectedValue,
  onSelect,
  onClose,
  valueKey,
  labelKey,
  isLoading,
  isUpdating,
}: OptionPickerProps<T>) {
  const [search, setSearch] = useState('');
  const label = (option: T) => String(option[labelKey] ?? '');
  const shown = matching(options, search, (option) => [label(option)]);
  return (
    <PickerShell
      title={title}
      search={search}
      onSearch={setSearch}
      onClose={onClose}
      isLoading={isLoading}
    >
      {shown.length === 0 ? (
        <EmptyList text={search.trim() ? 'No results found' : 'No options available'} />
      ) : (
        shown.map((option) => {
          const value = String(option[valueKey] ?? '');
          const selected = value === selectedValue;
          return (
            <button
              key={value}
              type="button"
              disabled={isUpdating}
              onClick={() => onSelect(option)}
              className={`flex w-full items-center justify-between rounded-lg px-3 py-2.5 text-left text-sm hover:bg-gray-50 disabled:opacity-50 ${
                selected ? 'font-medium text-gray-900' : 'text-gray-700'
              }`}
            >
              {label(option)}
              {selected && <SelectedMark />}
            </button>
          );
        })
      )}
    </PickerShell>
  );
}
