// The title bar's Filter popover: a day calendar and the user's labels, which can be
// created, renamed and deleted here. Deleting is optimistic and put back when refused.
import { Calendar, ChevronLeft, ChevronRight, Tag as TagIcon } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { nextLayerOrder, openLayer, pressedWithin } from '../../../components/layer-stack';
import type { Tag } from '../../../lib/recordings/model/types';
import { EMPTY_LIBRARY_FILTER, type LibraryFilterState } from '../filter-state';
import { isFilterActive } from '../model/apply-filters';
import { FilterCalendar } from './FilterCalendar';
import { LabelChecklist, labelRow as row } from './LabelChecklist';

export interface RecordingsFilterPopoverProps {
  anchor: HTMLElement | null;
  onClose: () => void;
  filter: LibraryFilterState;
  onChange: (filter: LibraryFilterState) => void;
}

type View = 'root' | 'date' | 'label';

function useAnchoredPosition(anchor: HTMLElement | null) {
  const [position, setPosition] = useState<{ top: number; right: number } | null>(null);
  useLayoutEffect(() => {
    if (!anchor) return;
    const place = () => {
      const box = anchor.getBoundingClientRect();
      setPosition({ top: box.bottom + 6, right: Math.max(0, window.innerWidth - box.right) });
    };
    place();
    window.addEventListener('resize', place);
    return () => window.removeEventListener('resize', place);
  }, [anchor]);
  return position;
}

export function RecordingsFilterPopover({
  anchor,
  onClose,
  filter,
  onChange,
}: RecordingsFilterPopoverProps) {
  const panel = useRef<HTMLDivElement>(null);
  const position = useAnchoredPosition(anchor);
  const [view, setView] = useState<View>('root');
  const [editingName, setEditingName] = useState(false);
  // The labels the checklist loaded, for the names the filter keeps beside their ids.
  // The latest props for the asynchronous label calls, which finish after a re-render.
  const filterRef = useRef(filter);
  useEffect(() => {
    filterRef.current = filter;
  });

  // Escape steps back to the root view, then closes; a label's menu opens above the panel.
  const escape = useRef<(() => void) | null>(null);
  const [order] = useState(nextLayerOrder);
  useEffect(() => {
    escape.current = editingName ? null : view === 'root' ? onClose : () => setView('root');
  });
  useLayoutEffect(() => {
    const layer = { order, element: panel, escape };
    const close = openLayer(layer);
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (pressedWithin(layer, target) || anchor?.contains(target)) return;
      onClose();
    };
    document.addEventListener('mousedown', onPress);
    return () => {
      close();
      document.removeEventListener('mousedown', onPress);
    };
  }, [anchor, onClose, order]);

  const toggle = (tag: Tag) => {
    const current = filterRef.current;
    const ids = current.selectedTagIds.includes(tag.id)
      ? current.selectedTagIds.filter((id) => id !== tag.id)
      : [...current.selectedTagIds, tag.id];
    const names = { ...(current.tagNames ?? {}) };
    if (ids.includes(tag.id)) names[tag.id] = tag.name;
    onChange({ ...current, selectedTagIds: ids, tagNames: names });
  };

  const unselectDeleted = (tag: Tag) => {
    const previous = filterRef.current;
    if (!previous.selectedTagIds.includes(tag.id)) return () => undefined;
    onChange({
      ...previous,
      selectedTagIds: previous.selectedTagIds.filter((id) => id !== tag.id),
    });
    return () => onChange(previous);
  };

  if (!position) return null;
  return (
    <div
      ref={panel}
      role="dialog"
      aria-label="Filter recordings"
      style={{ top: position.top, right: position.right }}
      className="fixed z-50 w-[284px] rounded-xl border border-[#E5E5E5] bg-white p-2 shadow-[0_8px_30px_rgba(0,0,0,0.12)]"
    >
      {view === 'root' && (
        <div>
          <button type="button" className={row} onClick={() => setView('date')}>
            <Calendar aria-hidden className="h-4 w-4 text-[#666666]" />
            <span className="flex-1">Date</span>
            <ChevronRight aria-hidden className="h-4 w-4 text-[#8A8A8A]" />
          </button>
          <button type="button" className={row} onClick={() => setView('label')}>
            <TagIcon aria-hidden className="h-4 w-4 text-[#666666]" />
            <span className="flex-1">Label</span>
            <ChevronRight aria-hidden className="h-4 w-4 text-[#8A8A8A]" />
          </button>
        </div>
      )}

      {view !== 'root' && (
        <button
          type="button"
          onClick={() => setView('root')}
          className="mb-1 flex items-center gap-1 px-1 py-1 text-[12px] font-medium text-[#666666] hover:text-[#111111]"
        >
          <ChevronLeft aria-hidden className="h-3.5 w-3.5" />
          {view === 'date' ? 'Date' : 'Label'}
        </button>
      )}

      {view === 'date' && (
        <div className="px-1 pb-1">
          <FilterCalendar
            selectedDate={filter.selectedDate}
            onSelect={(date) => onChange({ ...filterRef.current, selectedDate: date })}
          />
        </div>
      )}

      {view === 'label' && (
        <LabelChecklist
          isChecked={(tag) => filter.selectedTagIds.includes(tag.id)}
          onToggle={toggle}
          onDeleting={unselectDeleted}
          onEditingChange={setEditingName}
        />
      )}

      {isFilterActive(filter) && (
        <button
          type="button"
          onClick={() => {
            onChange(EMPTY_LIBRARY_FILTER);
            setView('root');
          }}
          className="mt-1 w-full rounded-lg border-t border-[#F0F0F0] px-2.5 py-2 text-left text-[13px] font-medium text-[#DC2626] hover:bg-[#FEF2F2]"
        >
          Clear Filter
        </button>
      )}
    </div>
  );
}
