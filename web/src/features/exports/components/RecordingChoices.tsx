// The Bulk Export dialog's list of recordings to choose from. It draws again only when the
// recordings, the choice or the search change: a running export updates the dialog once
// per recording, and a library of thousands drawn again each time made garbage with every
// recording exported.
import { memo } from 'react';
import type { Recording } from '../../../lib/recordings/model/types';
import { recordingDateLine, recordingTitle } from '../model/dialog-choices';
import { ExportCheckbox as Checkbox } from './ExportCheckbox';

export const RecordingChoices = memo(function RecordingChoices({
  total,
  count,
  shown,
  selected,
  search,
  onSearch,
  onToggle,
  onToggleShown,
}: {
  total: number;
  count: number;
  shown: readonly Recording[];
  selected: ReadonlySet<string>;
  search: string;
  onSearch: (search: string) => void;
  onToggle: (id: string) => void;
  onToggleShown: () => void;
}) {
  const chosenShown = shown.filter((recording) => selected.has(recording.id)).length;
  const allState = chosenShown === 0 ? false : chosenShown === shown.length ? true : 'some';
  return (
    <section className="mt-4">
      <div className="flex items-center justify-between">
        <h3 className="text-[13px] font-medium text-[#111111]">
          Select Recordings ({count} of {total})
        </h3>
        <button
          type="button"
          className="text-[13px] text-[#6B7280] hover:text-[#111111]"
          onClick={onToggleShown}
        >
          {allState === true ? 'Deselect all' : 'Select all'}
        </button>
      </div>
      <input
        type="search"
        value={search}
        onChange={(event) => onSearch(event.target.value)}
        placeholder="Search recordings..."
        className="mt-2 w-full rounded-lg border border-[#E5E5E5] px-3 py-2 text-[13px] outline-none focus:border-[#111111]"
      />
      <div className="mt-2 max-h-[220px] overflow-y-auto rounded-lg border border-[#EFEFEF]">
        {shown.length === 0 ? (
          <p className="px-3 py-4 text-center text-[13px] text-[#8A8A8A]">
            No recordings match your search
          </p>
        ) : (
          <>
            <div className="flex items-center gap-3 border-b border-[#EFEFEF] px-3 py-2">
              <Checkbox state={allState} label="All recordings" onClick={onToggleShown} />
              <span className="text-[13px] font-medium text-[#111111]">
                {search.trim() ? `All ${shown.length} results` : 'All recordings'}
              </span>
            </div>
            {shown.map((recording) => (
              <div
                key={recording.id}
                data-export-recording={recording.id}
                className="flex items-center gap-3 px-3 py-2"
              >
                <Checkbox
                  state={selected.has(recording.id)}
                  label={recordingTitle(recording)}
                  onClick={() => onToggle(recording.id)}
                />
                <span className="min-w-0">
                  <span className="block truncate text-[13px] text-[#111111]">
                    {recordingTitle(recording)}
                  </span>
                  <span className="block text-[12px] text-[#8A8A8A]">
                    {recordingDateLine(recording)}
                  </span>
                </span>
              </div>
            ))}
          </>
        )}
      </div>
    </section>
  );
});
