// One voice of the library: its colour, name, how many recordings it speaks in, its menu.
import { MoreHorizontal } from 'lucide-react';
import { useRef } from 'react';
import { FloatingRowMenu, MenuEntry } from '../../../components/speakers/FloatingRowMenu';
import type { LibraryRow } from '../model/library-list';

export function SpeakerLibraryRow({
  row,
  menuOpen,
  onMenu,
  onViewRecordings,
  onRename,
  onDelete,
}: {
  row: LibraryRow;
  menuOpen: boolean;
  onMenu: (open: boolean) => void;
  onViewRecordings: () => void;
  onRename: () => void;
  onDelete: () => void;
}) {
  const button = useRef<HTMLButtonElement>(null);
  const count = row.speaker.recordingIds.length;
  const choose = (action: () => void) => () => {
    onMenu(false);
    action();
  };
  return (
    <li
      data-testid="speaker-row"
      className="flex items-center gap-3 rounded-xl px-3 py-2.5 hover:bg-[#F5F5F5]"
    >
      <span
        className="h-3 w-3 shrink-0 rounded-full"
        style={{ backgroundColor: row.color }}
        aria-hidden="true"
      />
      <span className="min-w-0 flex-1 truncate text-[14px] text-[#111111]">{row.displayName}</span>
      <span className="text-[13px] text-[#8E8E93]">
        {count} {count === 1 ? 'recording' : 'recordings'}
      </span>
      <button
        ref={button}
        type="button"
        aria-label={`More for ${row.displayName}`}
        onClick={() => onMenu(!menuOpen)}
        className="rounded-lg p-1 text-[#8E8E93] hover:bg-white"
      >
        <MoreHorizontal className="h-4 w-4" />
      </button>
      {menuOpen && (
        <FloatingRowMenu
          label={`Actions for ${row.displayName}`}
          anchor={button}
          onClose={() => onMenu(false)}
        >
          {count > 0 && <MenuEntry onSelect={choose(onViewRecordings)}>View Recordings</MenuEntry>}
          <MenuEntry onSelect={choose(onRename)}>Rename</MenuEntry>
          <MenuEntry danger onSelect={choose(onDelete)}>
            Delete
          </MenuEntry>
        </FloatingRowMenu>
      )}
    </li>
  );
}
