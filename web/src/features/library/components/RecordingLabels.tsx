// One recording's labels: chips that can be removed, and "Select Labels" with the user's
// labels to check and uncheck. Each change shows at once and is put back when refused.
import { Plus, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useDismiss } from '../../../components/useDismiss';
import { toastError } from '../../../lib/toast';
import type { Tag } from '../../../lib/recordings/model/types';
import { addTagToRecording } from '../api/add-tags-to-recording';
import { removeTagFromRecording } from '../api/remove-tag-from-recording';
import { LabelChecklist } from './LabelChecklist';

const byName = (a: Tag, b: Tag) => a.name.localeCompare(b.name);

export function RecordingLabels({
  recordingId,
  tags,
  updateTags,
}: {
  recordingId: string;
  tags: Tag[];
  /** Writes the recording's labels into its cached detail. */
  updateTags: (tags: Tag[]) => void;
}) {
  const [open, setOpen] = useState(false);
  const [editingName, setEditingName] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  // The labels as last written, for changes that finish after a re-render.
  const current = useRef(tags);
  useEffect(() => {
    current.current = tags;
  }, [tags]);
  const write = (next: Tag[]) => {
    current.current = next;
    updateTags(next);
  };

  useDismiss(
    area,
    () => {
      if (!editingName) setOpen(false);
    },
    open,
  );

  const remove = async (tag: Tag) => {
    const before = current.current;
    write(before.filter((item) => item.id !== tag.id));
    try {
      await removeTagFromRecording(recordingId, tag.id);
    } catch (cause) {
      console.error('Failed to remove label:', cause);
      write(before);
      toastError('Failed to update label');
    }
  };

  const add = async (tag: Tag, failure: string) => {
    const before = current.current;
    write([...before, tag]);
    try {
      await addTagToRecording(tag.id, recordingId);
    } catch (cause) {
      console.error('Failed to add label:', cause);
      write(before);
      toastError(failure);
    }
  };

  const carries = (tag: Tag) => current.current.some((item) => item.id === tag.id);

  return (
    <div ref={area} className="relative flex flex-wrap items-center gap-1.5">
      {[...tags].sort(byName).map((tag) => (
        <span
          key={tag.id}
          className="flex items-center gap-1.5 rounded-full bg-[#F3F3F3] py-1 pl-2.5 pr-1.5 text-[12px] font-medium text-[#333333]"
        >
          <span className="h-2 w-2 rounded-full" style={{ background: tag.color ?? '#C4C4C4' }} />
          {tag.name}
          <button
            type="button"
            aria-label={`Remove ${tag.name} label`}
            onClick={() => void remove(tag)}
            className="rounded-full p-0.5 text-[#8A8A8A] hover:bg-[#E5E5E5] hover:text-[#111111]"
          >
            <X aria-hidden className="h-3 w-3" />
          </button>
        </span>
      ))}
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
        className="flex items-center gap-1 rounded-full border border-dashed border-[#D4D4D4] px-2.5 py-1 text-[12px] font-medium text-[#6B6B6B] hover:bg-[#F5F5F5]"
      >
        <Plus aria-hidden className="h-3 w-3" />
        Select Labels
      </button>
      {open && (
        <div
          role="dialog"
          aria-label="Select Labels"
          className="absolute left-0 top-9 z-40 w-[284px] rounded-xl border border-[#E5E5E5] bg-white p-2 shadow-[0_8px_30px_rgba(0,0,0,0.12)]"
        >
          <LabelChecklist
            isChecked={carries}
            onToggle={(tag) =>
              void (carries(tag) ? remove(tag) : add(tag, 'Failed to update label'))
            }
            onCreated={(tag) => void add(tag, 'Failed to add label to recording')}
            onRenamed={(tag) =>
              write(current.current.map((item) => (item.id === tag.id ? tag : item)))
            }
            onDeleting={(tag) => {
              const before = current.current;
              if (!before.some((item) => item.id === tag.id)) return () => undefined;
              write(before.filter((item) => item.id !== tag.id));
              return () => write([...current.current, tag]);
            }}
            onEditingChange={setEditingName}
          />
        </div>
      )}
    </div>
  );
}
