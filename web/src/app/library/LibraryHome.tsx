// The Home tab: the user's library (or, for an organisation's owners and admins, the
// organisation's), with uploads in progress above it, search, filters, the per-recording
// menu and the selection modes.
import { useCallback, useEffect, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { useLibraryFilter } from '../../features/library/hooks/useLibraryFilter';
import { writeOrgFilters } from '../../features/library/model/org-filters';
import { PermissionBanner } from '../../features/permissions/components/PermissionBanner';
import { useUpload } from '../../features/uploads/hooks/useUpload';
import { useAuth } from '../../lib/auth/useAuth';
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import type { OrganizationMember } from '../../lib/organization/organization';
import type { Recording } from '../../lib/recordings/model/types';
import { useRetryWhileSeen } from '../../lib/visibility/use-retry-while-seen';
import { rememberLibraryScroll } from './library-scroll';
import { LibraryHeader } from './LibraryHeader';
import { LibraryListBody } from './LibraryListBody';
import { LibraryMenu } from './LibraryMenu';
import { PendingRecordingsList } from './PendingRecordingsList';
import { RecordingMenuLayer, type OpenMenu } from './RecordingMenuLayer';
import { useActiveRecordings } from './useActiveRecordings';
import { useLibraryActions } from './useLibraryActions';
import { useLibraryScrolling } from './useLibraryScrolling';
import { useLibrarySelection } from './useLibrarySelection';
import { useShownRecordings } from './useShownRecordings';

const NO_MEMBERS: OrganizationMember[] = [];

export function LibraryHome({ onImport }: { onImport: () => void }) {
  const { user } = useAuth();
  const navigate = useNavigate();
  const uploads = useUpload();
  const [params, setParams] = useSearchParams();

  const { organization, org, orgView, orgLoading, orgFailed, orgFilters, personal, orgList, list } =
    useActiveRecordings();
  const { filter, changeFromPage } = useLibraryFilter();

  const { clearCache, refreshLocalRecordings } = personal;
  useEffect(() => {
    if (!user) void clearCache();
  }, [user, clearCache]);

  const refresh = list.refresh;
  const listFailed = list.error !== null;
  const refetchOrganization = organization.refetch;
  // What failed is asked for again, at a press of Retry and by itself while the page is
  // seen, so a service that comes back shows without a click. The organisation lookup too:
  // while it stays failed an owner is shown her own recordings in place of the
  // organisation's.
  const retryFailed = useCallback(
    () =>
      Promise.all([
        orgFailed ? refetchOrganization() : undefined,
        listFailed ? refresh() : undefined,
      ]),
    [orgFailed, listFailed, refetchOrganization, refresh],
  );
  useRetryWhileSeen(listFailed || orgFailed, retryFailed);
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
  const view = useShownRecordings({ list, orgView, orgLoading, hidden: actions.hidden, filter });
  const { selection, toggle, start, end } = useLibrarySelection();
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [libraryMenuOpen, setLibraryMenuOpen] = useState(false);

  useEffect(
    () => onInPage(InPageEvents.TOGGLE_TITLEBAR_MENU, () => setLibraryMenuOpen((open) => !open)),
    [],
  );

  const moreWanted = list.hasMore && view.searchText === '';
  const { scroller, attachScroller, sentinel, onScroll } = useLibraryScrolling({
    moreWanted,
    loadMore: list.loadMore,
    shownCount: view.shown.length,
  });

  const openRecording = useCallback(
    (recording: Recording) => {
      rememberLibraryScroll();
      void navigate(`/app/recordings/${encodeURIComponent(recording.id)}`);
    },
    [navigate],
  );
  const openMenu = useCallback(
    (recording: Recording, x: number, y: number) => setMenu({ recording, x, y }),
    [],
  );
  const closeMenu = useCallback(() => setMenu(null), []);
  const selectedInOrder = () =>
    view.source.filter((recording) => selection?.selected.has(recording.id));

  return (
    <div
      ref={attachScroller}
      onScroll={onScroll}
      className="h-full overflow-y-auto"
      data-testid="library-scroll"
    >
      <div className="mx-auto max-w-[880px] px-8 pb-16 pt-8">
        <LibraryHeader
          selection={selection}
          onEndSelection={end}
          selectedInOrder={selectedInOrder}
          onDeleteMany={(targets) => void actions.deleteMany(targets)}
          filter={filter}
          onFilterChange={changeFromPage}
        />
        <PermissionBanner />
        <LibraryListBody
          view={view}
          pending={<PendingRecordingsList uploads={uploads} />}
          orgFilterBar={
            orgView
              ? {
                  totalCount: orgList.totalCount,
                  filters: orgFilters,
                  members: organization.data?.members ?? NO_MEMBERS,
                  onChange: (next) => setParams(writeOrgFilters(params, next), { replace: true }),
                }
              : null
          }
          onRetry={() => void retryFailed()}
          scroller={scroller}
          sentinel={sentinel}
          moreWanted={moreWanted}
          isLoadingMore={list.isLoadingMore}
          selection={selection}
          menuRecordingId={menu?.recording.id ?? null}
          onOpen={openRecording}
          onToggleSelect={toggle}
          onOpenMenu={openMenu}
        />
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
            requestAnimationFrame(() => start(intent));
          }}
        />
      )}
      <RecordingMenuLayer
        menu={menu}
        onClose={closeMenu}
        org={org}
        actions={actions}
        refresh={() => void refresh()}
      />
    </div>
  );
}
