// The right side of the title bar on the library: device sync, the filter, recording
// controls while a recording runs (desktop), and the library menu.
import { ListFilter, Menu, Pause, Play, RefreshCw, Square } from 'lucide-react';
import { useState } from 'react';
import { emitInPage, InPageEvents } from '../../lib/in-page-events';
import { isDesktop } from '../../platform/host';
import { useAuth } from '../../lib/auth/useAuth';
import { useDeviceConnectionState } from '../../features/device-sync/hooks/useDeviceSync';
import { requestSyncSheet } from '../library/sync-sheet-request';
import { RecordingsFilterPopover } from '../../features/library/components/RecordingsFilterPopover';
import { libraryFilterCount, type LibraryFilterState } from '../../features/library/filter-state';
import { MicrophonePicker } from '../../features/recording/components/MicrophonePicker';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';

const iconButton =
  'flex h-8 items-center justify-center gap-1.5 rounded-lg border border-[#E5E5E5] bg-white px-2.5 text-[13px] font-medium text-[#111111] transition-colors hover:bg-[#F5F5F5] disabled:cursor-not-allowed disabled:opacity-40';

function RecordingControls() {
  const recording = useOptionalRecording();
  const { user } = useAuth();
  if (!recording) return null;
  const running = recording.status === 'recording' || recording.status === 'paused';
  if (!running) return <MicrophonePicker className="h-8" />;
  const paused = recording.status === 'paused';
  return (
    <div className="flex h-8 w-[72px] overflow-hidden rounded-lg bg-[#111111] text-white">
      <button
        type="button"
        aria-label={paused ? 'Resume' : 'Pause'}
        title={paused ? 'Resume' : 'Pause'}
        onClick={() => void (paused ? recording.resumeRecording() : recording.pauseRecording())}
        className="flex flex-1 items-center justify-center hover:bg-white/10"
      >
        {paused ? (
          <Play aria-hidden className="h-3.5 w-3.5" fill="currentColor" />
        ) : (
          <Pause aria-hidden className="h-3.5 w-3.5" fill="currentColor" />
        )}
      </button>
      <span aria-hidden className="my-2 w-px bg-white/20" />
      <button
        type="button"
        aria-label="Stop"
        title="Stop"
        disabled={!user}
        onClick={() => {
          if (user) void recording.stopAndUpload();
        }}
        className="flex flex-1 items-center justify-center hover:bg-white/10 disabled:opacity-40"
      >
        <Square aria-hidden className="h-3 w-3" fill="currentColor" />
      </button>
    </div>
  );
}

export function LibraryControls({
  filter,
  onFilterChange,
}: {
  filter: LibraryFilterState;
  onFilterChange: (filter: LibraryFilterState) => void;
}) {
  const desktop = isDesktop();
  const connection = useDeviceConnectionState();
  const [filterOpen, setFilterOpen] = useState(false);
  const [anchor, setAnchor] = useState<HTMLButtonElement | null>(null);
  const count = libraryFilterCount(filter);

  return (
    <div className="flex items-center gap-2">
      <button
        type="button"
        title="Sync"
        disabled={desktop && connection === 'disconnected'}
        onClick={() => requestSyncSheet(connection)}
        className={iconButton}
      >
        <RefreshCw aria-hidden className="h-4 w-4" />
        Sync
      </button>
      <button
        ref={setAnchor}
        type="button"
        title="Filter"
        aria-expanded={filterOpen}
        aria-label={count > 0 ? `Filter (${count})` : 'Filter'}
        onClick={() => setFilterOpen((open) => !open)}
        className={
          count > 0
            ? 'flex h-8 items-center gap-1.5 rounded-lg border border-[#111111] bg-[#111111] px-2.5 text-[13px] font-medium text-white'
            : iconButton
        }
      >
        <ListFilter aria-hidden className="h-4 w-4" />
        Filter
        {count > 0 && (
          <span
            data-testid="filter-count"
            className="flex h-[18px] min-w-[18px] items-center justify-center rounded-full bg-white px-1 text-[11px] font-semibold text-[#111111]"
          >
            {count}
          </span>
        )}
      </button>
      {filterOpen && (
        <RecordingsFilterPopover
          anchor={anchor}
          onClose={() => setFilterOpen(false)}
          filter={filter}
          onChange={onFilterChange}
        />
      )}
      {desktop && <RecordingControls />}
      <button
        type="button"
        aria-label="Menu"
        title="Menu"
        onClick={() => emitInPage(InPageEvents.TOGGLE_TITLEBAR_MENU)}
        className={`${iconButton} w-8 px-0`}
      >
        <Menu aria-hidden className="h-4 w-4" />
      </button>
    </div>
  );
}
