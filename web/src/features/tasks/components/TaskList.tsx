// The user's open tasks: on the tasks page with header, search and day headings; in a
// recording's workspace narrowed to it; in the library's search with an outside text.
import { Search } from 'lucide-react';
import { useMemo, useRef, useState, type MouseEvent } from 'react';
import { useNavigate } from 'react-router';
import { useDebouncedValue } from '../../../components/useDebouncedValue';
import { usePresence } from '../../../components/usePresence';
import type { TaskCard } from '../../../lib/action-items/types';
import { identityProvider } from '../../../lib/identity';
import { INTEGRATION_PROVIDERS } from '../../../lib/integrations/providers';
import { toastError } from '../../../lib/toast';
import { useDefaultProviders } from '../api/app-defaults';
import { useGlobalActionItems } from '../hooks/useGlobalActionItems';
import { useIntegrationStatuses } from '../hooks/useIntegrationStatuses';
import { useTaskActions } from '../hooks/useTaskActions';
import { useWideLayout } from '../hooks/useWideLayout';
import {
  buildCards,
  groupByDay,
  matchesSearch,
  newestFirst,
  withinRange,
  type DateRange,
} from '../model/task-list';
import { TaskCardItem } from './TaskCardItem';
import { TaskContextMenu } from './TaskContextMenu';
import { EmptyState, ReviewPanelSkeleton, TaskListSkeleton } from './TaskListStates';
import { TaskReviewPanel } from './TaskReviewPanel';

const SEARCH_DELAY_MS = 300;
const SIDE_PANEL_MS = 300;

export interface TaskListProps {
  recordingId?: string;
  dateRange?: DateRange;
  showHeader?: boolean;
  showSearch?: boolean;
  showDateHeaders?: boolean;
  externalSearchQuery?: string;
  /** A recording's title from the user's recording list, for the cards' meeting names. */
  meetingTitleOf?: (recordingId: string) => string | null | undefined;
}

export function TaskList({
  recordingId,
  dateRange,
  showHeader = true,
  showSearch = true,
  showDateHeaders = true,
  externalSearchQuery,
  meetingTitleOf,
}: TaskListProps) {
  const navigate = useNavigate();
  const container = useRef<HTMLDivElement>(null);
  const wide = useWideLayout(container);
  const list = useGlobalActionItems(recordingId);
  const statuses = useIntegrationStatuses();
  const defaults = useDefaultProviders(identityProvider().currentUser()?.uid ?? null);
  const actions = useTaskActions({
    deleteActionItem: list.deleteActionItem,
    toggleCompletion: list.toggleCompletion,
    exportToProvider: statuses.exportToProvider,
  });

  const [searchText, setSearchText] = useState('');
  const query = useDebouncedValue(externalSearchQuery ?? searchText, SEARCH_DELAY_MS)
    .trim()
    .toLowerCase();
  const [reviewId, setReviewId] = useState<string | null>(null);
  const [menu, setMenu] = useState<{ card: TaskCard; x: number; y: number } | null>(null);

  const allCards = useMemo(() => {
    const cards = buildCards(list.groups ?? [], meetingTitleOf);
    return dateRange ? withinRange(cards, dateRange) : cards;
  }, [list.groups, meetingTitleOf, dateRange]);
  const cards = useMemo(
    () => allCards.filter((card) => matchesSearch(card, query)),
    [allCards, query],
  );

  // The review follows the task's latest values and closes when the task leaves the list.
  const reviewed = allCards.find((card) => card.id === reviewId);
  const [lastReviewed, setLastReviewed] = useState<TaskCard | undefined>(undefined);
  if (reviewed && reviewed !== lastReviewed) setLastReviewed(reviewed);
  const side = usePresence(wide && reviewed !== undefined, SIDE_PANEL_MS);

  const review = (card: TaskCard) => {
    if (card.type === 'draft_email') actions.openMail(card);
    else setReviewId(card.id);
  };
  const openMenu = (card: TaskCard, event: MouseEvent) =>
    setMenu({ card, x: event.clientX, y: event.clientY });
  const updateDueDate = (id: string, dueDate: string | null) => {
    list.updateActionItem({ id, params: { dueDate } }).catch((cause: unknown) => {
      console.error('Failed to update due date:', cause);
      toastError('Failed to update due date');
    });
  };
  const connected = statuses.statusLoading
    ? []
    : INTEGRATION_PROVIDERS.filter((provider) => statuses[provider]);

  const cardItem = (card: TaskCard) => (
    <TaskCardItem
      key={card.id}
      card={card}
      defaults={defaults}
      selected={card.id === reviewId}
      onReview={review}
      onMenu={openMenu}
    />
  );

  const searching = (showSearch || externalSearchQuery !== undefined) && query !== '';
  let body;
  if (list.isLoading) body = <TaskListSkeleton />;
  else if (list.error)
    body = <p className="py-10 text-[14px] text-[#D92D20]">Error: {list.error.message}</p>;
  else if (allCards.length === 0)
    body = (
      <EmptyState title="No Actions Found." text={'There are no "Actions" for this summary'} />
    );
  else if (cards.length === 0 && searching)
    body = <EmptyState title="No results" text="No actions match your search." />;
  else if (showDateHeaders)
    body = (
      <div className="flex flex-col gap-6">
        {groupByDay(cards).map((group) => (
          <section key={group.key} aria-label={group.heading}>
            <h2 className="mb-1 px-3 text-[13px] font-semibold text-[#777777]">{group.heading}</h2>
            <div className="flex flex-col gap-1">{group.cards.map(cardItem)}</div>
          </section>
        ))}
      </div>
    );
  else
    body = (
      <div className="flex flex-col divide-y divide-dashed divide-[#E0E0E0]">
        {newestFirst(cards).map(cardItem)}
      </div>
    );

  const panelCard = reviewed ?? lastReviewed;
  const panelProps = panelCard && {
    action: panelCard,
    onClose: () => setReviewId(null),
    onOpenRecording: (id: string) => void navigate(`/app/recordings/${id}`),
    onActionExported: (
      card: TaskCard,
      { destinationApp }: { destinationApp: (typeof INTEGRATION_PROVIDERS)[number] },
    ) => void actions.afterExport(card, destinationApp),
    onUpdateDueDate: updateDueDate,
    defaultProviderByCategory: defaults,
  };

  return (
    <div
      ref={container}
      data-layout={wide ? 'wide' : 'narrow'}
      className="flex h-full min-h-0 w-full gap-4"
    >
      <div className="flex h-full min-h-0 w-full max-w-[680px] flex-col">
        {(showHeader || showSearch) && (
          <div className="flex flex-col gap-4 px-3 pb-4 pt-6">
            {showHeader && <h1 className="text-[24px] font-semibold text-[#111111]">Actions</h1>}
            {showSearch && (
              <label className="flex h-10 items-center gap-2 rounded-xl bg-[#F3F3F3] px-3">
                <Search aria-hidden className="h-4 w-4 text-[#888888]" />
                <input
                  type="search"
                  value={searchText}
                  onChange={(event) => setSearchText(event.target.value)}
                  placeholder="Search actions"
                  aria-label="Search actions"
                  className="min-w-0 flex-1 bg-transparent text-[14px] outline-none placeholder:text-[#999999]"
                />
              </label>
            )}
          </div>
        )}
        <div className="min-h-0 flex-1 overflow-y-auto pb-6">{body}</div>
      </div>
      {wide && list.isLoading && (
        <aside className="w-[400px] shrink-0 border-l border-[#EEEEEE]">
          <ReviewPanelSkeleton />
        </aside>
      )}
      {wide && side.rendered && panelProps && (
        <aside
          aria-label="Review"
          className={`w-[400px] shrink-0 border-l border-[#EEEEEE] transition-[transform,opacity] duration-300 ease-out ${
            side.shown ? 'translate-x-0 opacity-100' : 'translate-x-8 opacity-0'
          }`}
        >
          <TaskReviewPanel {...panelProps} variant="side" />
        </aside>
      )}
      {!wide && reviewed && panelProps && <TaskReviewPanel {...panelProps} variant="modal" />}
      {menu && (
        <TaskContextMenu
          card={menu.card}
          x={menu.x}
          y={menu.y}
          connected={connected}
          exporting={statuses.isExporting}
          onClose={() => setMenu(null)}
          onReview={review}
          onExport={(card, provider) => void actions.exportTask(card, provider)}
          onMarkDone={(card) => void actions.markDone(card)}
          onCopy={(card) => void actions.copy(card)}
          onDelete={(card) => void actions.remove(card)}
        />
      )}
    </div>
  );
}
