// The Home tab's header: the title with the filter chips and "Start Recording", or, in
// selection mode, the count with the intent's action ("Delete" asks first).
import { useState } from 'react';
import { ConfirmDialog } from '../../features/library/components/ConfirmDialog';
import { FilterChips } from '../../features/library/components/FilterChips';
import { EMPTY_LIBRARY_FILTER, type LibraryFilterState } from '../../features/library/filter-state';
import { isFilterActive } from '../../features/library/model/apply-filters';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';
import { useTitleBarDimmed } from '../../features/titlebar/hooks/useTitleBarControls';
import type { Recording } from '../../lib/recordings/model/types';
import { toastSuccess } from '../../lib/toast';
import { quickExportRecordings } from '../exports/library-exports';
import type { LibrarySelection } from './useLibrarySelection';

function SelectionHeader({
  selection,
  onEnd,
  selectedInOrder,
  onDeleteMany,
}: {
  selection: LibrarySelection;
  onEnd: () => void;
  selectedInOrder: () => Recording[];
  onDeleteMany: (recordings: Recording[]) => void;
}) {
  const [confirmMany, setConfirmMany] = useState(false);
  useTitleBarDimmed(confirmMany);
  const selectedCount = selection.selected.size;
  return (
    <>
      <p className="flex-1 text-[15px] font-semibold text-[#111111]">{selectedCount} Selected</p>
      <button
        type="button"
        onClick={onEnd}
        className="rounded-lg border border-[#E5E5E5] px-3 py-1.5 text-[13px] font-medium"
      >
        Cancel
      </button>
      {selection.intent === 'delete' && (
        <button
          type="button"
          disabled={selectedCount === 0}
          onClick={() => setConfirmMany(true)}
          className="rounded-lg bg-[#DC2626] px-3 py-1.5 text-[13px] font-medium text-white disabled:opacity-40"
        >
          Delete
        </button>
      )}
      {selection.intent === 'merge' && (
        <button
          type="button"
          disabled={selectedCount < 2}
          onClick={() => toastSuccess('Merge is coming soon')}
          className="rounded-lg bg-[#111111] px-3 py-1.5 text-[13px] font-medium text-white disabled:opacity-40"
        >
          Merge
        </button>
      )}
      {selection.intent === 'export' && (
        <button
          type="button"
          disabled={selectedCount === 0}
          onClick={() => {
            void quickExportRecordings(selectedInOrder());
            onEnd();
          }}
          className="rounded-lg bg-[#111111] px-3 py-1.5 text-[13px] font-medium text-white disabled:opacity-40"
        >
          Export
        </button>
      )}
      {confirmMany && (
        <ConfirmDialog
          title="Are You Sure You Want To Delete The Summaries?"
          text={`${selectedCount} Summar${selectedCount === 1 ? 'y' : 'ies'} will be deleted.`}
          onCancel={() => setConfirmMany(false)}
          onConfirm={() => {
            const targets = selectedInOrder();
            setConfirmMany(false);
            onEnd();
            onDeleteMany(targets);
          }}
        />
      )}
    </>
  );
}

function TitleHeader({
  filter,
  onFilterChange,
}: {
  filter: LibraryFilterState;
  onFilterChange: (next: LibraryFilterState) => void;
}) {
  const recorder = useOptionalRecording();
  const canStart = recorder && recorder.status !== 'recording' && recorder.status !== 'paused';
  return (
    <>
      <div className="flex-1">
        <h1 className="font-serif text-[34px] leading-none text-[#111111]">Tolvek</h1>
        {isFilterActive(filter) && (
          <div className="mt-3">
            <FilterChips
              filter={filter}
              onRemoveLabel={(id) =>
                onFilterChange({
                  ...filter,
                  selectedTagIds: filter.selectedTagIds.filter((other) => other !== id),
                })
              }
              onRemoveDate={() => onFilterChange({ ...filter, selectedDate: null })}
              onClearAll={() => onFilterChange(EMPTY_LIBRARY_FILTER)}
            />
          </div>
        )}
      </div>
      {canStart && (
        <button
          type="button"
          onClick={() => {
            recorder
              .startRecording(recorder.inputDevice?.id ?? null)
              .then(() => recorder.openOverlay())
              .catch((cause: unknown) => console.error('Failed to start recording:', cause));
          }}
          className="rounded-full bg-[#111111] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#2A2A2A]"
        >
          Start Recording
        </button>
      )}
    </>
  );
}

export function LibraryHeader({
  selection,
  onEndSelection,
  selectedInOrder,
  onDeleteMany,
  filter,
  onFilterChange,
}: {
  selection: LibrarySelection | null;
  onEndSelection: () => void;
  selectedInOrder: () => Recording[];
  onDeleteMany: (recordings: Recording[]) => void;
  filter: LibraryFilterState;
  onFilterChange: (next: LibraryFilterState) => void;
}) {
  return (
    <header className="mb-6 flex min-h-[44px] items-center gap-3">
      {selection ? (
        <SelectionHeader
          selection={selection}
          onEnd={onEndSelection}
          selectedInOrder={selectedInOrder}
          onDeleteMany={onDeleteMany}
        />
      ) : (
        <TitleHeader filter={filter} onFilterChange={onFilterChange} />
      )}
    </header>
  );
}
