// The Home tab: the user's library (or, for an organisation's owners and admins, the
// organisation's), with uploads in progress above it, search, filters, the per-recording
// menu and the selection modes.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { orgMembersOf } from '../../features/library/api/current-organization';
import { useMeetingSearch } from '../../features/library/api/search-recordings';
import {
  ConfirmDialog,
  DELETE_RECORDING_TEXT,
} from '../../features/library/components/ConfirmDialog';
import { FilterChips } from '../../features/library/components/FilterChips';
import { OrgFilterBar } from '../../features/library/components/OrgFilterBar';
import { PermissionBanner } from '../../features/permissions/components/PermissionBanner';
import type { SelectionIntent } from '../../features/library/components/RecordingList';
import { RecordingList } from '../../features/library/components/RecordingList';
import { RecordingMenu } from '../../features/library/components/RecordingMenu';
import { RenameDialog } from '../../features/library/components/RenameDialog';
import { EMPTY_LIBRARY_FILTER } from '../../features/library/filter-state';
import { useAudioDownload } from '../../features/library/hooks/useAudioDownload';
import { useLibraryFilter } from '../../features/library/hooks/useLibraryFilter';
import {
  applyLibraryFilter,
  isFilterActive,
  matchesLocalSearch,
} from '../../features/library/model/apply-filters';
import { cleanErrorText } from '../../lib/api/clean-error-text';
import { writeOrgFilters } from '../../features/library/model/org-filters';
import { useOptionalRecording } from '../../features/recording/hooks/useRecording';
import { useSearch } from '../../features/search/hooks/useSearch';
import { useTitleBarDimmed } from '../../features/titlebar/hooks/useTitleBarControls';
import { useUpload } from '../../features/uploads/hooks/useUpload';
import { useAuth } from '../../lib/auth/useAuth';
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import type { Recording } from '../../lib/recordings/model/types';
import { toastSuccess } from '../../lib/toast';
import { attachLibraryScroller, rememberLibraryScroll } from './library-scroll';
import { LibraryMenu } from './LibraryMenu';
import { PendingRecordingsList } from './PendingRecordingsList';
import { ShareDialog } from '../../features/share/components/ShareDialog';
import { exportLibraryRecording, quickExportRecordings } from '../exports/library-exports';
import { useLibraryActions } from './useLibraryActions';
import { useActiveRecordings } from './useActiveRecordings';

function Skeleton() {
  return (
    <div aria-label="Loading recordings" className="space-y-3">
      {Array.from({ length: 7 }, (_, index) => (
        <div key={index} className="h-14 animate-pulse rounded-xl bg-[#F2F2F2]" />
      ))}
    </div>
  );
}

export function LibraryHome({ onImport }: { onImport: () => void }) {
  const { user } = useAuth();
  const navigate = useNavigate();
  const recorder = useOptionalRecording();
  const uploads = useUpload();
  const { searchQuery } = useSearch();
  const [params, setParams] = useSearchParams();

  const { organization, org, orgView, orgLoading, orgFilters, personal, orgList, list } =
    useActiveRecordings();
  const members = useMemo(() => orgMembersOf(organization.data), [organization.data]);
  const searchText = searchQuery.trim();
  const search = useMeetingSearch({ userId: user?.uid, query: searchQuery, enabled: !orgView });
  const { filter, changeFromPage } = useLibraryFilter();

  const { clearCache, refreshLocalRecordings } = personal;
  useEffect(() => {
    if (!user) void clearCache();
  }, [user, clearCache]);

  const refresh = list.refresh;
  useEffect(
    () =>
      onInPage(InPageEvents.UPLOAD_COMPLETE, () => {
        if (user) void refresh();
      }),
    [user, refresh],
  );

  const actions = useLibraryActions({
    org,
    refresh: () => void refresh(),
    onOutboxChanged: () => void refreshLocalRecordings(),
  });
  const audio = useAudioDownload(org);

  const source = useMemo(
    () => list.recordings.filter((recording) => !actions.hidden.has(recording.id)),
    [list.recordings, actions.hidden],
  );
  const serverSearch = searchText !== '' && !orgView && !search.error && !search.isLoading;
  const shown = useMemo(() => {
    const searched = serverSearch
      ? search.recordings.filter((recording) => !actions.hidden.has(recording.id))
      : searchText
        ? source.filter((recording) => matchesLocalSearch(recording, searchText))
        : source;
    return applyLibraryFilter(searched, filter);
  }, [serverSearch, search.recordings, searchText, source, filter, actions.hidden]);

  const [selection, setSelection] = useState<{
    intent: SelectionIntent;
    selected: ReadonlySet<string>;
  } | null>(null);
  const [menu, setMenu] = useState<{ recording: Recording; x: number; y: number } | null>(null);
  const [renaming, setRenaming] = useState<Recording | null>(null);
  const [deleting, setDeleting] = useState<Recording | null>(null);
  const [sharing, setSharing] = useState<Recording | null>(null);
  const [confirmMany, setConfirmMany] = useState(false);
  const [exportingId, setExportingId] = useState<string | null>(null);
  const [libraryMenuOpen, setLibraryMenuOpen] = useState(false);
  useTitleBarDimmed(renaming !== null || deleting !== null || sharing !== null || confirmMany);

  useEffect(
    () => onInPage(InPageEvents.TOGGLE_TITLEBAR_MENU, () => setLibraryMenuOpen((open) => !open)),
    [],
  );
  useEffect(() => {
    if (!selection) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setSelection(null);
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [selection]);

  // The scroll area and infinite scroll.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const sentinel = useRef<HTMLDivElement>(null);
  const moreWanted = list.hasMore && searchText === '';
  const { loadMore } = list;
  const attachScroller = useCallback((element: HTMLDivElement | null) => {
    attachLibraryScroller(element);
    setScroller(element);
  }, []);
  useEffect(() => {
    const target = sentinel.current;
    if (!scroller || !target || !moreWanted) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) loadMore();
      },
      { root: scroller, rootMargin: '200px' },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [scroller, moreWanted, loadMore, shown.length]);
  const onScroll = () => {
    if (!scroller || !moreWanted) return;
    const scrollable = scroller.scrollHeight - scroller.clientHeight;
    if (scrollable > 0 && scroller.scrollTop >= scrollable * 0.75) loadMore();
  };

  const openRecording = useCallback(
    (recording: Recording) => {
      rememberLibraryScroll();
      void navigate(`/app/recordings/${encodeURIComponent(recording.id)}`);
    },
    [navigate],
  );
  const toggleSelect = useCallback((recording: Recording) => {
    setSelection((current) => {
      if (!current) return current;
      const selected = new Set(current.selected);
      if (selected.has(recording.id)) selected.delete(recording.id);
      else selected.add(recording.id);
      return { ...current, selected };
    });
  }, []);
  const openMenu = useCallback(
    (recording: Recording, x: number, y: number) => setMenu({ recording, x, y }),
    [],
  );
  const closeMenu = useCallback(() => setMenu(null), []);

  const selectedInOrder = () => source.filter((recording) => selection?.selected.has(recording.id));
  const filterActive = isFilterActive(filter);
  const loading = orgLoading || (list.isLoading && source.length === 0);
  const busy = loading || (searchText !== '' && search.isLoading && !orgView);
  const errorText = list.error ? cleanErrorText(list.error) : undefined;

  let body;
  if (loading) {
    body = <Skeleton />;
  } else if (source.length === 0 && errorText) {
    body = (
      <div
        role="alert"
        className="mx-auto mt-16 max-w-[420px] rounded-2xl border border-[#F3D2D2] bg-[#FFF7F7] p-6 text-center"
      >
        <p className="text-[14px] text-[#7F1D1D]">{errorText}</p>
        <button
          type="button"
          onClick={() => void refresh()}
          className="mt-4 rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white"
        >
          Retry
        </button>
      </div>
    );
  } else if ((searchText !== '' || filterActive) && !busy && shown.length === 0) {
    body = (
      <div className="mt-20 text-center">
        <p className="font-serif text-[28px] text-[#111111]">No Results Found</p>
        <p className="mt-2 text-[14px] text-[#8A8A8A]">
          {searchText
            ? `No recordings match "${searchText}"`
            : 'No recordings match the selected filters'}
        </p>
      </div>
    );
  } else {
    body = (
      <>
        {!orgView && <PendingRecordingsList uploads={uploads} />}
        {errorText && (
          <div
            role="alert"
            className="mb-4 flex items-center gap-3 rounded-xl border border-[#FDE68A] bg-[#FFFBEB] px-4 py-2.5 text-[13px] text-[#92400E]"
          >
            <span className="flex-1">{errorText}</span>
            <button type="button" onClick={() => void refresh()} className="font-medium underline">
              Retry
            </button>
          </div>
        )}
        {orgView && (
          <OrgFilterBar
            totalCount={orgList.totalCount}
            filters={orgFilters}
            members={members}
            onChange={(next) => setParams(writeOrgFilters(params, next), { replace: true })}
          />
        )}
        <RecordingList
          recordings={shown}
          scrollElement={scroller}
          searchText={searchText}
          orgView={orgView}
          selection={selection}
          menuRecordingId={menu?.recording.id ?? null}
          onOpen={openRecording}
          onToggleSelect={toggleSelect}
          onOpenMenu={openMenu}
        />
        {moreWanted && <div ref={sentinel} aria-hidden className="h-20" />}
        {list.isLoadingMore && (
          <div className="flex justify-center py-4" aria-label="Loading more recordings">
            <span className="h-5 w-5 animate-spin rounded-full border-2 border-[#E5E5E5] border-t-[#111111]" />
          </div>
        )}
      </>
    );
  }

  const canStart = recorder && recorder.status !== 'recording' && recorder.status !== 'paused';
  const selectedCount = selection?.selected.size ?? 0;

  return (
    <div
      ref={attachScroller}
      onScroll={onScroll}
      className="h-full overflow-y-auto"
      data-testid="library-scroll"
    >
      <div className="mx-auto max-w-[880px] px-8 pb-16 pt-8">
        <header className="mb-6 flex min-h-[44px] items-center gap-3">
          {selection ? (
            <>
              <p className="flex-1 text-[15px] font-semibold text-[#111111]">
                {selectedCount} Selected
              </p>
              <button
                type="button"
                onClick={() => setSelection(null)}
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
                    setSelection(null);
                  }}
                  className="rounded-lg bg-[#111111] px-3 py-1.5 text-[13px] font-medium text-white disabled:opacity-40"
                >
                  Export
                </button>
              )}
            </>
          ) : (
            <>
              <div className="flex-1">
                <h1 className="font-serif text-[34px] leading-none text-[#111111]">Tolvek</h1>
                {filterActive && (
                  <div className="mt-3">
                    <FilterChips
                      filter={filter}
                      onRemoveLabel={(id) =>
                        changeFromPage({
                          ...filter,
                          selectedTagIds: filter.selectedTagIds.filter((other) => other !== id),
                        })
                      }
                      onRemoveDate={() => changeFromPage({ ...filter, selectedDate: null })}
                      onClearAll={() => changeFromPage(EMPTY_LIBRARY_FILTER)}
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
                      .catch((cause: unknown) =>
                        console.error('Failed to start recording:', cause),
                      );
                  }}
                  className="rounded-full bg-[#111111] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#2A2A2A]"
                >
                  Start Recording
                </button>
              )}
            </>
          )}
        </header>
        <PermissionBanner />
        {body}
      </div>

      {libraryMenuOpen && (
        <LibraryMenu
          onClose={() => setLibraryMenuOpen(false)}
          onImport={() => {
            setLibraryMenuOpen(false);
            onImport();
          }}
          onSelect={(intent) => {
            setLibraryMenuOpen(false);
            requestAnimationFrame(() => setSelection({ intent, selected: new Set() }));
          }}
        />
      )}
      {menu && (
        <RecordingMenu
          recording={menu.recording}
          x={menu.x}
          y={menu.y}
          exporting={exportingId === menu.recording.id}
          downloading={audio.downloadingId === menu.recording.id}
          onClose={closeMenu}
          actions={{
            onRename: () => setRenaming(menu.recording),
            onShare: () => setSharing(menu.recording),
            onExport: () => {
              if (exportingId) return;
              setExportingId(menu.recording.id);
              void exportLibraryRecording(menu.recording).finally(() => setExportingId(null));
            },
            onDownloadAudio: () => void audio.download(menu.recording),
            onDelete: () => {
              if (actions.canDelete(menu.recording)) setDeleting(menu.recording);
            },
          }}
        />
      )}
      {renaming && (
        <RenameDialog
          key={renaming.id}
          currentTitle={renaming.title ?? ''}
          onClose={() => setRenaming(null)}
          onSave={async (title) => {
            await actions.rename(renaming, title);
            setRenaming(null);
          }}
        />
      )}
      {sharing && (
        <ShareDialog
          recordingId={sharing.id}
          recordingTitle={sharing.title || 'Untitled Recording'}
          isOpen
          onClose={() => setSharing(null)}
          onShareRevoked={() => void refresh()}
        />
      )}
      {deleting && (
        <ConfirmDialog
          title="Delete recording"
          text={DELETE_RECORDING_TEXT}
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            const target = deleting;
            setDeleting(null);
            setMenu(null);
            void actions.deleteOne(target);
          }}
        />
      )}
      {confirmMany && (
        <ConfirmDialog
          title="Are You Sure You Want To Delete The Summaries?"
          text={`${selectedCount} Summar${selectedCount === 1 ? 'y' : 'ies'} will be deleted.`}
          onCancel={() => setConfirmMany(false)}
          onConfirm={() => {
            const targets = selectedInOrder();
            setConfirmMany(false);
            setSelection(null);
            void actions.deleteMany(targets);
          }}
        />
      )}
    </div>
  );
}
