// The Summary model picker: title, chip, description and the selection mark per model.
import { useState } from 'react';
import type { SummaryModel } from '../../../lib/settings/summary-config';
import { EmptyList, matching, PickerShell, SelectedMark } from './PickerShell';

export function ModelPicker({
  models,
  selectedValue,
  onSelect,
  onClose,
  isLoading,
  isUpdating,
}: {
  models: SummaryModel[];
  selectedValue: string;
  onSelect: (model: SummaryModel) => void;
  onClose: () => void;
  isLoading?: boolean;
  isUpdating?: boolean;
}) {
  const [search, setSearch] = useState('');
  const shown = matching(models, search, (model) => [model.title, model.description]);
  return (
    <PickerShell
      title="Model"
      search={search}
      onSearch={setSearch}
      onClose={onClose}
      isLoading={isLoading}
    >
      {shown.length === 0 ? (
        <EmptyList text={search.trim() ? 'No results found' : 'No models available'} />
      ) : (
        shown.map((model) => (
          <button
            key={model.modelId}
            type="button"
            disabled={isUpdating}
            onClick={() => onSelect(model)}
            className="flex w-full items-center gap-3 rounded-lg px-3 py-2.5 text-left hover:bg-gray-50 disabled:opacity-50"
          >
            <span className="min-w-0 flex-1">
              <span className="flex items-center gap-2 text-sm font-medium text-gray-900">
                {model.title}
                {model.chipText && (
                  <span className="rounded bg-blue-50 px-1.5 py-0.5 text-[11px] font-medium text-blue-600">
                    {model.chipText}
                  </span>
                )}
              </span>
              <span className="block text-xs text-gray-500">{model.description}</span>
            </span>
            {model.modelId === selectedValue && <SelectedMark />}
          </button>
        ))
      )}
    </PickerShell>
  );
}
