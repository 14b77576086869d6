// The library list grouped by day. Only the rows near the viewport are rendered, so a
// library of thousands of recordings scrolls as lightly as a short one.
import { useVirtualizer } from '@tanstack/react-virtual';
import { MoreHorizontal } from 'lucide-react';
import { memo, useCallback, useMemo, type MouseEvent } from 'react';
import type { Recording } from '../../../lib/recordings/model/types';
import { dayGroupRows, highlightParts } from '../model/day-groups';
import { RecordingFacts } from './RecordingFacts';

export type SelectionIntent = 'export' | 'merge' | 'delete';

export interface RecordingListProps {
  recordings: Recording[];
  scrollElement: HTMLElement | null;
  searchText: string;
  orgView: boolean;
  selection: { intent: SelectionIntent; selected: ReadonlySet<string> } | null;
  menuRecordingId: string | null;
  onOpen: (recording: Recording) => void;
  onToggleSelect: (recording: Recording) => void;
  onOpenMenu: (recording: Recording, x: number, y: number) => void;
}

const DAY_ROW = 44;
const RECORDING_ROW = 64;

function recorderName(recording: Recording): string {
  const by = recording.recordedBy;
  return by?.displayName || by?.email?.split('@')[0] || '';
}

function Avatar({ recording }: { recording: Recording }) {
  const by = recording.recordedBy;
  if (by?.profileImageUrl)
    return <img src={by.profileImageUrl} alt="" className="h-6 w-6 rounded-full" />;
  const letter = (by?.displayName || by?.email || '?').charAt(0).toUpperCase();
  return (
    <span className="flex h-6 w-6 items-center justify-center rounded-full bg-[#EDEDED] text-[11px] font-semibold text-[#444444]">
      {letter}
    </span>
  );
}

const checkColour: Record<SelectionIntent, string> = {
  delete: 'border-[#DC2626] bg-[#DC2626]',
  merge: 'border-[#F59E0B] bg-[#F59E0B]',
  export: 'border-[#F59E0B] bg-[#F59E0B]',
};

const Row = memo(function Row({
  recording,
  searchText,
  orgView,
  intent,
  selected,
  menuOpen,
  onOpen,
  onToggleSelect,
  onOpenMenu,
}: {
  recording: Recording;
  searchText: string;
  orgView: boolean;
  intent: SelectionIntent | null;
  selected: boolean;
  menuOpen: boolean;
  onOpen: RecordingListProps['onOpen'];
  onToggleSelect: RecordingListProps['onToggleSelect'];
  onOpenMenu: RecordingListProps['onOpenMenu'];
}) {
  const title = recording.title || 'Untitled Recording';
  const click = () => (intent ? onToggleSelect(recording) : onOpen(recording));
  const contextMenu = (event: MouseEvent) => {
    if (intent) return;
    event.preventDefault();
    onOpenMenu(recording, event.clientX, event.clientY);
  };
  return (
    <div
      role="row"
      aria-selected={intent ? selected : undefined}
      data-recording-id={recording.id}
      onClick={click}
      onContextMenu={contextMenu}
      className={`group flex h-[56px] cursor-pointer items-center gap-3 rounded-xl px-3 ${
        menuOpen || selected ? 'bg-[#F3F3F3]' : 'hover:bg-[#F7F7F7]'
      }`}
    >
      {intent && (
        <span
          aria-hidden
          className={`h-[18px] w-[18px] shrink-0 rounded-full border-2 ${
            selected ? checkColour[intent] : 'border-[#C4C4C4] bg-white'
          }`}
        />
      )}
      <div className="min-w-0 flex-1">
        <p className="truncate text-[14px] font-medium text-[#111111]">
          {highlightParts(title, searchText).map((part, index) =>
            part.match ? (
              <mark key={index} className="rounded-sm bg-[#FDE68A] text-inherit">
                {part.text}
              </mark>
            ) : (
              <span key={index}>{part.text}</span>
            ),
          )}
        </p>
        <RecordingFacts recording={recording} />
      </div>
      {!intent && (
        <button
          type="button"
          aria-label="More options"
          onClick={(event) => {
            event.stopPropagation();
            const box = event.currentTarget.getBoundingClientRect();
            onOpenMenu(recording, box.left, box.bottom + 4);
          }}
          className="rounded-md p-1.5 text-[#666666] opacity-0 hover:bg-[#EAEAEA] focus:opacity-100 group-hover:opacity-100"
        >
          <MoreHorizontal aria-hidden className="h-4 w-4" />
        </button>
      )}
      {orgView && (
        <span className="flex w-[160px] shrink-0 items-center gap-2 text-[12px] text-[#555555]">
          <Avatar recording={recording} />
          <span className="truncate">{recorderName(recording)}</span>
        </span>
      )}
    </div>
  );
});

export function RecordingList({
  recordings,
  scrollElement,
  searchText,
  orgView,
  selection,
  menuRecordingId,
  onOpen,
  onToggleSelect,
  onOpenMenu,
}: RecordingListProps) {
  const rows = useMemo(() => dayGroupRows(recordings), [recordings]);
  // The virtualiser places every row again whenever its key or size function changes, so
  // both change only with the rows: a scroll step then costs the rows it shows, not the list.
  const getItemKey = useCallback((index: number) => rows[index]?.key ?? index, [rows]);
  const estimateSize = useCallback(
    (index: number) => (rows[index]?.kind === 'day' ? DAY_ROW : RECORDING_ROW),
    [rows],
  );
  const getScrollElement = useCallback(() => scrollElement, [scrollElement]);
  // The virtualiser's API is not memoisable by the compiler; it re-renders this list itself.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement,
    estimateSize,
    getItemKey,
    overscan: 8,
  });

  return (
    <div
      role="table"
      aria-label="Recordings"
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
    >
      {virtualizer.getVirtualItems().map((item) => {
        const row = rows[item.index]!;
        return (
          <div
            key={item.key}
            className="absolute left-0 right-0"
            style={{ top: item.start, height: item.size }}
          >
            {row.kind === 'day' ? (
              <div role="rowheader" className="flex h-full items-end justify-between px-3 pb-2">
                <span className="text-[11px] font-semibold tracking-[0.06em] text-[#8A8A8A]">
                  {row.label}
                </span>
                {orgView && (
                  <span className="w-[160px] text-[11px] font-semibold tracking-[0.06em] text-[#8A8A8A]">
                    Recorded By
                  </span>
                )}
              </div>
            ) : (
              <Row
                recording={row.recording}
                searchText={searchText}
                orgView={orgView}
                intent={selection?.intent ?? null}
                selected={selection?.selected.has(row.recording.id) ?? false}
                menuOpen={menuRecordingId === row.recording.id}
                onOpen={onOpen}
                onToggleSelect={onToggleSelect}
                onOpenMenu={onOpenMenu}
              />
            )}
          </div>
        );
      })}
    </div>
  );
}
