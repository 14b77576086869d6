// The library header's chips for an active title-bar filter.
import { X } from 'lucide-react';
import type { LibraryFilterState } from '../filter-state';

function chipDate(date: string): string {
  const [year, month, day] = date.split('-').map(Number);
  return new Date(year!, (month ?? 1) - 1, day).toLocaleDateString(undefined, {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
  });
}

function Chip({
  label,
  onRemove,
  removeLabel,
}: {
  label: string;
  onRemove: () => void;
  removeLabel: string;
}) {
  return (
    <span className="flex h-7 items-center gap-1 rounded-full border border-[#E5E5E5] bg-[#F7F7F7] pl-3 pr-1 text-[12px] text-[#111111]">
      {label}
      <button
        type="button"
        aria-label={removeLabel}
        onClick={onRemove}
        className="rounded-full p-1 hover:bg-[#E5E5E5]"
      >
        <X aria-hidden className="h-3 w-3" />
      </button>
    </span>
  );
}

export function FilterChips({
  filter,
  onRemoveLabel,
  onRemoveDate,
  onClearAll,
}: {
  filter: LibraryFilterState;
  onRemoveLabel: (tagId: string) => void;
  onRemoveDate: () => void;
  onClearAll: () => void;
}) {
  const [first, ...others] = filter.selectedTagIds;
  return (
    <div className="flex flex-wrap items-center gap-2" data-testid="filter-chips">
      {first !== undefined && (
        <Chip
          label={`${filter.tagNames?.[first] ?? 'Label'}${others.length > 0 ? ` +${others.length}` : ''}`}
          removeLabel="Remove label filter"
          onRemove={() => onRemoveLabel(first)}
        />
      )}
      {filter.selectedDate && (
        <Chip
          label={chipDate(filter.selectedDate)}
          removeLabel="Remove date filter"
          onRemove={onRemoveDate}
        />
      )}
      <button
        type="button"
        onClick={onClearAll}
        className="text-[12px] font-medium text-[#DC2626] hover:underline"
      >
        Clear filters
      </button>
    </div>
  );
}
