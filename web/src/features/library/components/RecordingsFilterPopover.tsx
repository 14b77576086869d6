// The title bar's Filter popover: a day calendar and the user's labels, which can be
// created, renamed and deleted here. Deleting is optimistic and put back when refused.
import {
  Calendar,
  Check,
  ChevronLeft,
  ChevronRight,
  MoreHorizontal,
  Plus,
  Tag as TagIcon,
} from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { toastError, toastSuccess } from '../../../lib/toast';
import type { Tag } from '../../../lib/recordings/model/types';
import { createTag } from '../api/create-tag';
import { deleteTag } from '../api/delete-tag';
import { listTags } from '../api/list-tags';
import { updateTag } from '../api/update-tag';
import { EMPTY_LIBRARY_FILTER, type LibraryFilterState } from '../filter-state';
import { isFilterActive } from '../model/apply-filters';
import { FilterCalendar } from './FilterCalendar';

export interface RecordingsFilterPopoverProps {
  anchor: HTMLElement | null;
  onClose: () => void;
  filter: LibraryFilterState;
  onChange: (filter: LibraryFilterState) => void;
}

type View = 'root' | 'date' | 'label';

const HEX_COLOR = /^#[0-9a-fA-F]{6}$/;

export function randomLabelColor(random: () => number = Math.random): string {
  return `#${Math.floor(random() * 16_777_215)
    .toString(16)
    .padStart(6, '0')}`;
}

const sameName = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();
const byName = (a: Tag, b: Tag) => a.name.localeCompare(b.name);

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

const row =
  'flex w-full items-center gap-2 rounded-lg px-2.5 py-2 text-left text-[13px] text-[#111111] hover:bg-[#F5F5F5]';
const smallButton =
  'rounded-md bg-[#111111] px-2.5 py-1 text-[12px] font-medium text-white disabled:cursor-not-allowed disabled:opacity-40';
const field =
  'min-w-0 flex-1 rounded-md border border-[#E5E5E5] px-2 py-1 text-[13px] outline-none focus:border-[#111111]';

export function RecordingsFilterPopover({
  anchor,
  onClose,
  filter,
  onChange,
}: RecordingsFilterPopoverProps) {
  const panel = useRef<HTMLDivElement>(null);
  const position = useAnchoredPosition(anchor);
  const [view, setView] = useState<View>('root');
  const [tags, setTags] = useState<Tag[]>([]);
  const [loading, setLoading] = useState(true);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; name: string; saving: boolean } | null>(
    null,
  );
  const [adding, setAdding] = useState<{ name: string; saving: boolean } | null>(null);
  // The latest props for the asynchronous label calls, which finish after a re-render.
  const filterRef = useRef(filter);
  useEffect(() => {
    filterRef.current = filter;
  });

  useEffect(() => {
    let live = true;
    listTags()
      .then((loaded) => live && setTags(loaded))
      .catch((cause: unknown) => {
        console.error('Failed to load labels:', cause);
        if (live) toastError('Failed to load labels');
      })
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (panel.current?.contains(target) || anchor?.contains(target)) return;
      onClose();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [anchor, onClose]);

  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape' || renaming || adding) return;
      if (view === 'root') onClose();
      else setView('root');
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [view, onClose, renaming, adding]);

  const toggle = (tag: Tag) => {
    const current = filterRef.current;
    const ids = current.selectedTagIds.includes(tag.id)
      ? current.selectedTagIds.filter((id) => id !== tag.id)
      : [...current.selectedTagIds, tag.id];
    const names = { ...(current.tagNames ?? {}) };
    for (const loaded of tags) if (ids.includes(loaded.id)) names[loaded.id] = loaded.name;
    onChange({ ...current, selectedTagIds: ids, tagNames: names });
  };

  const saveRename = async () => {
    if (!renaming || renaming.saving) return;
    const name = renaming.name.trim();
    if (!name) return;
    if (tags.some((tag) => tag.id !== renaming.id && sameName(tag.name, name))) {
      toastError('Label already exists');
      return;
    }
    const tag = tags.find((candidate) => candidate.id === renaming.id);
    const color = tag?.color && HEX_COLOR.test(tag.color) ? tag.color : randomLabelColor();
    setRenaming({ ...renaming, saving: true });
    try {
      const updated = await updateTag({ id: renaming.id, name, color });
      setTags((list) =>
        list.map((item) =>
          item.id === renaming.id
            ? { ...item, name: updated.name, color: updated.color ?? color }
            : item,
        ),
      );
      setRenaming(null);
      toastSuccess('Label renamed');
    } catch (cause) {
      console.error('Failed to rename label:', cause);
      toastError('Failed to rename label');
      setRenaming((current) => (current ? { ...current, saving: false } : current));
    }
  };

  const remove = async (tag: Tag) => {
    const previousTags = tags;
    const previousFilter = filterRef.current;
    const wasSelected = previousFilter.selectedTagIds.includes(tag.id);
    setTags((list) => list.filter((item) => item.id !== tag.id));
    setMenuFor(null);
    if (wasSelected) {
      onChange({
        ...previousFilter,
        selectedTagIds: previousFilter.selectedTagIds.filter((id) => id !== tag.id),
      });
    }
    try {
      await deleteTag(tag.id);
    } catch (cause) {
      console.error('Failed to delete label:', cause);
      setTags(previousTags);
      if (wasSelected) onChange(previousFilter);
      toastError('Failed to delete label');
    }
  };

  const add = async () => {
    if (!adding || adding.saving) return;
    const name = adding.name.trim();
    if (!name) return;
    if (tags.some((tag) => sameName(tag.name, name))) {
      toastError('Label already exists');
      return;
    }
    setAdding({ ...adding, saving: true });
    try {
      const created = await createTag({ name });
      setTags((list) => [...list, created]);
      setAdding(null);
      toastSuccess('Label created');
    } catch (cause) {
      console.error('Failed to create label:', cause);
      toastError('Failed to create label');
      setAdding((current) => (current ? { ...current, saving: false } : current));
    }
  };

  const fieldKeys =
    (save: () => void, cancel: () => void) => (event: KeyboardEvent<HTMLInputElement>) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        save();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        cancel();
      }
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
        <div className="max-h-[320px] overflow-y-auto">
          {loading && (
            <div className="flex justify-center py-4" aria-label="Loading labels">
              <span className="h-4 w-4 animate-spin rounded-full border-2 border-[#E5E5E5] border-t-[#111111]" />
            </div>
          )}
          {!loading &&
            [...tags].sort(byName).map((tag) =>
              renaming?.id === tag.id ? (
                <div key={tag.id} className="flex items-center gap-1.5 px-1.5 py-1">
                  <input
                    autoFocus
                    aria-label="Label name"
                    value={renaming.name}
                    onChange={(event) => setRenaming({ ...renaming, name: event.target.value })}
                    onKeyDown={fieldKeys(
                      () => void saveRename(),
                      () => setRenaming(null),
                    )}
                    className={field}
                  />
                  <button
                    type="button"
                    disabled={renaming.saving || renaming.name.trim() === ''}
                    onClick={() => void saveRename()}
                    className={smallButton}
                  >
                    {renaming.saving ? '...' : 'Save'}
                  </button>
                </div>
              ) : (
                <div key={tag.id} className="group relative flex items-center">
                  <label className={`${row} cursor-pointer`}>
                    <input
                      type="checkbox"
                      className="peer sr-only"
                      checked={filter.selectedTagIds.includes(tag.id)}
                      onChange={() => toggle(tag)}
                    />
                    <span className="flex h-4 w-4 items-center justify-center rounded border border-[#C4C4C4] peer-checked:border-[#111111] peer-checked:bg-[#111111]">
                      {filter.selectedTagIds.includes(tag.id) && (
                        <Check aria-hidden className="h-3 w-3 text-white" />
                      )}
                    </span>
                    <span
                      className="h-2.5 w-2.5 rounded-full"
                      style={{ background: tag.color ?? '#C4C4C4' }}
                    />
                    <span className="flex-1 truncate">{tag.name}</span>
                  </label>
                  <button
                    type="button"
                    aria-label={`Options for ${tag.name}`}
                    onClick={() => setMenuFor(menuFor === tag.id ? null : tag.id)}
                    className="absolute right-1 rounded-md px-1.5 py-1 text-[#666666] hover:bg-[#EDEDED]"
                  >
                    <MoreHorizontal aria-hidden className="h-4 w-4" />
                  </button>
                  {menuFor === tag.id && (
                    <div
                      role="menu"
                      className="absolute right-1 top-9 z-10 w-28 rounded-lg border border-[#E5E5E5] bg-white p-1 shadow-lg"
                    >
                      <button
                        type="button"
                        role="menuitem"
                        className={row}
                        onClick={() => {
                          setMenuFor(null);
                          setRenaming({ id: tag.id, name: tag.name, saving: false });
                        }}
                      >
                        Rename
                      </button>
                      <button
                        type="button"
                        role="menuitem"
                        className={`${row} text-[#DC2626]`}
                        onClick={() => void remove(tag)}
                      >
                        Delete
                      </button>
                    </div>
                  )}
                </div>
              ),
            )}
          {!loading &&
            (adding ? (
              <div className="flex items-center gap-1.5 px-1.5 py-1">
                <input
                  autoFocus
                  placeholder="Label name"
                  aria-label="New label name"
                  value={adding.name}
                  onChange={(event) => setAdding({ ...adding, name: event.target.value })}
                  onKeyDown={fieldKeys(
                    () => void add(),
                    () => setAdding(null),
                  )}
                  className={field}
                />
                <button
                  type="button"
                  disabled={adding.saving || adding.name.trim() === ''}
                  onClick={() => void add()}
                  className={smallButton}
                >
                  {adding.saving ? '...' : 'Add'}
                </button>
              </div>
            ) : (
              <button
                type="button"
                className={`${row} text-[#666666]`}
                onClick={() => setAdding({ name: '', saving: false })}
              >
                <Plus aria-hidden className="h-4 w-4" />
                Add Label
              </button>
            ))}
        </div>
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
