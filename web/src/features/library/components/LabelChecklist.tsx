// The user's labels as a checklist, loaded when it opens, where labels are also created,
// renamed and deleted. What a check means belongs to the caller (a filter, a recording's
// labels); deleting is optimistic and put back when refused.
import { Check, MoreHorizontal, Plus } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { FloatingRowMenu, MenuEntry } from '../../../components/speakers/FloatingRowMenu';
import { toastError, toastSuccess } from '../../../lib/toast';
import type { Tag } from '../../../lib/recordings/model/types';
import { createTag } from '../api/create-tag';
import { deleteTag } from '../api/delete-tag';
import { listTags } from '../api/list-tags';
import { updateTag } from '../api/update-tag';

const HEX_COLOR = /^#[0-9a-fA-F]{6}$/;

export function randomLabelColor(random: () => number = Math.random): string {
  return `#${Math.floor(random() * 16_777_215)
    .toString(16)
    .padStart(6, '0')}`;
}

const sameName = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();
const byName = (a: Tag, b: Tag) => a.name.localeCompare(b.name);

export const labelRow =
  'flex w-full items-center gap-2 rounded-lg px-2.5 py-2 text-left text-[13px] text-[#111111] hover:bg-[#F5F5F5]';
const smallButton =
  'rounded-md bg-[#111111] px-2.5 py-1 text-[12px] font-medium text-white disabled:cursor-not-allowed disabled:opacity-40';
const field =
  'min-w-0 flex-1 rounded-md border border-[#E5E5E5] px-2 py-1 text-[13px] outline-none focus:border-[#111111]';

export interface LabelChecklistProps {
  isChecked: (tag: Tag) => boolean;
  onToggle: (tag: Tag) => void;
  /** A label was created here. */
  onCreated?: (tag: Tag) => void;
  /** A label was renamed here. */
  onRenamed?: (tag: Tag) => void;
  /** A label is being deleted: drop it where it is used; the returned function puts it back. */
  onDeleting?: (tag: Tag) => () => void;
  /** A name field is open: Escape belongs to it, not to the surrounding panel. */
  onEditingChange?: (editing: boolean) => void;
}

export function LabelChecklist({
  isChecked,
  onToggle,
  onCreated,
  onRenamed,
  onDeleting,
  onEditingChange,
}: LabelChecklistProps) {
  const [tags, setTags] = useState<Tag[]>([]);
  const [loading, setLoading] = useState(true);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const menuAnchor = useRef<HTMLButtonElement | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; name: string; saving: boolean } | null>(
    null,
  );
  const [adding, setAdding] = useState<{ name: string; saving: boolean } | null>(null);
  const editingRef = useRef(onEditingChange);
  useEffect(() => {
    editingRef.current = onEditingChange;
  });
  const editing = renaming !== null || adding !== null;
  useEffect(() => editingRef.current?.(editing), [editing]);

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
      const renamed = {
        ...tag,
        id: renaming.id,
        name: updated.name,
        color: updated.color ?? color,
      };
      setTags((list) => list.map((item) => (item.id === renaming.id ? renamed : item)));
      setRenaming(null);
      onRenamed?.(renamed);
      toastSuccess('Label renamed');
    } catch (cause) {
      console.error('Failed to rename label:', cause);
      toastError('Failed to rename label');
      setRenaming((current) => (current ? { ...current, saving: false } : current));
    }
  };

  const remove = async (tag: Tag) => {
    const previousTags = tags;
    setTags((list) => list.filter((item) => item.id !== tag.id));
    setMenuFor(null);
    const putBack = onDeleting?.(tag);
    try {
      await deleteTag(tag.id);
    } catch (cause) {
      console.error('Failed to delete label:', cause);
      setTags(previousTags);
      putBack?.();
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
      onCreated?.(created);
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

  return (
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
              <label className={`${labelRow} cursor-pointer`}>
                <input
                  type="checkbox"
                  className="peer sr-only"
                  checked={isChecked(tag)}
                  onChange={() => onToggle(tag)}
                />
                <span className="flex h-4 w-4 items-center justify-center rounded border border-[#C4C4C4] peer-checked:border-[#111111] peer-checked:bg-[#111111]">
                  {isChecked(tag) && <Check aria-hidden className="h-3 w-3 text-white" />}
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
                onClick={(event) => {
                  menuAnchor.current = event.currentTarget;
                  setMenuFor(menuFor === tag.id ? null : tag.id);
                }}
                className="absolute right-1 rounded-md px-1.5 py-1 text-[#666666] hover:bg-[#EDEDED]"
              >
                <MoreHorizontal aria-hidden className="h-4 w-4" />
              </button>
              {menuFor === tag.id && (
                // Drawn over the page, not in this list, which would clip it to its own height.
                <FloatingRowMenu
                  label={`Actions for ${tag.name}`}
                  anchor={menuAnchor}
                  onClose={() => setMenuFor(null)}
                >
                  <MenuEntry
                    onSelect={() => {
                      setMenuFor(null);
                      setRenaming({ id: tag.id, name: tag.name, saving: false });
                    }}
                  >
                    Rename
                  </MenuEntry>
                  <MenuEntry danger onSelect={() => void remove(tag)}>
                    Delete
                  </MenuEntry>
                </FloatingRowMenu>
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
            className={`${labelRow} text-[#666666]`}
            onClick={() => setAdding({ name: '', saving: false })}
          >
            <Plus aria-hidden className="h-4 w-4" />
            Add Label
          </button>
        ))}
    </div>
  );
}
