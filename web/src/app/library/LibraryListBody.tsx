// The Home tab's list area, by state: the skeleton while nothing can show, the error card
// when the list failed empty, "No Results Found" for a search or filter that left nothing,
// otherwise the uploads in progress, the error banner, the organisation's filter bar, what
// an empty library says and the grouped list with its paging sentinel.
import type { ReactNode, RefObject } from 'react';
import { OrgFilterBar } from '../../features/library/components/OrgFilterBar';
import { RecordingList } from '../../features/library/components/RecordingList';
import type { OrgRecordingFilters } from '../../features/library/model/org-filters';
import type { OrganizationMember } from '../../lib/organization/organization';
import type { Recording } from '../../lib/recordings/model/types';
import type { LibrarySelection } from './useLibrarySelection';

function Skeleton() {
  return (
    <div aria-label="Loading recordings" className="space-y-3">
      {Array.from({ length: 7 }, (_, index) => (
        <div key={index} className="h-14 animate-pulse rounded-xl bg-[#F2F2F2]" />
      ))}
    </div>
  );
}

function ErrorCard({ text, onRetry }: { text: string; onRetry: () => void }) {
  return (
    <div
      role="alert"
      className="mx-auto mt-16 max-w-[420px] rounded-2xl border border-[#F3D2D2] bg-[#FFF7F7] p-6 text-center"
    >
      <p className="text-[14px] text-[#7F1D1D]">{text}</p>
      <button
        type="button"
        onClick={onRetry}
        className="mt-4 rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white"
      >
        Retry
      </button>
    </div>
  );
}

function ErrorBanner({ text, onRetry }: { text: string; onRetry: () => void }) {
  return (
    <div
      role="alert"
      className="mb-4 flex items-center gap-3 rounded-xl border border-[#FDE68A] bg-[#FFFBEB] px-4 py-2.5 text-[13px] text-[#92400E]"
    >
      <span className="flex-1">{text}</span>
      <button type="button" onClick={onRetry} className="font-medium underline">
        Retry
      </button>
    </div>
  );
}

function NoResults({ searchText }: { searchText: string }) {
  return (
    <div className="mt-20 text-center">
      <p className="font-serif text-[28px] text-[#111111]">No Results Found</p>
      <p className="mt-2 text-[14px] text-[#8A8A8A]">
        {searchText
          ? `No recordings match "${searchText}"`
          : 'No recordings match the selected filters'}
      </p>
    </div>
  );
}

/** A library with nothing in it yet says so, and how its first recording comes. */
function NoRecordingsYet() {
  return (
    <div className="mt-20 text-center">
      <p className="font-serif text-[28px] text-[#111111]">No recordings yet</p>
      <p className="mt-2 text-[14px] text-[#8A8A8A]">
        Press Start Recording, or import a file from the menu, and its notes will appear here.
      </p>
    </div>
  );
}

export interface OrgFilterBarProps {
  totalCount: number;
  filters: OrgRecordingFilters;
  members: OrganizationMember[];
  onChange: (next: OrgRecordingFilters) => void;
}

export function LibraryListBody({
  view,
  pending,
  orgFilterBar,
  onRetry,
  scroller,
  sentinel,
  moreWanted,
  isLoadingMore,
  selection,
  menuRecordingId,
  onOpen,
  onToggleSelect,
  onOpenMenu,
}: {
  view: {
    source: Recording[];
    shown: Recording[];
    searchText: string;
    filterActive: boolean;
    loading: boolean;
    busy: boolean;
    errorText: string | undefined;
  };
  /** The uploads and recordings in processing, shown above the list. */
  pending: ReactNode;
  /** The organisation's filter bar, in the organisation view only. */
  orgFilterBar: OrgFilterBarProps | null;
  onRetry: () => void;
  scroller: HTMLElement | null;
  sentinel: RefObject<HTMLDivElement | null>;
  moreWanted: boolean;
  isLoadingMore: boolean;
  selection: LibrarySelection | null;
  menuRecordingId: string | null;
  onOpen: (recording: Recording) => void;
  onToggleSelect: (recording: Recording) => void;
  onOpenMenu: (recording: Recording, x: number, y: number) => void;
}) {
  const { source, shown, searchText, filterActive, loading, busy, errorText } = view;
  if (loading) return <Skeleton />;
  if (source.length === 0 && errorText) return <ErrorCard text={errorText} onRetry={onRetry} />;
  if ((searchText !== '' || filterActive) && !busy && shown.length === 0)
    return <NoResults searchText={searchText} />;
  return (
    <>
      {pending}
      {errorText && <ErrorBanner text={errorText} onRetry={onRetry} />}
      {orgFilterBar && <OrgFilterBar {...orgFilterBar} />}
      {source.length === 0 && !errorText && !busy && <NoRecordingsYet />}
      <RecordingList
        recordings={shown}
        scrollElement={scroller}
        searchText={searchText}
        orgView={orgFilterBar !== null}
        selection={selection}
        menuRecordingId={menuRecordingId}
        onOpen={onOpen}
        onToggleSelect={onToggleSelect}
        onOpenMenu={onOpenMenu}
      />
      {moreWanted && <div ref={sentinel} aria-hidden className="h-20" />}
      {isLoadingMore && (
        <div className="flex justify-center py-4" aria-label="Loading more recordings">
          <span className="h-5 w-5 animate-spin rounded-full border-2 border-[#E5E5E5] border-t-[#111111]" />
        </div>
      )}
    </>
  );
}
