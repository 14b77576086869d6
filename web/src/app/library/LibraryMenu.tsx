// The library menu at the window's top right (opened from the title bar): import, and the
// three selection modes.
import { Download, FolderInput, Merge, Trash2 } from 'lucide-react';
import { useEffect, useRef } from 'react';
import type { SelectionIntent } from '../../features/library/components/RecordingList';

const item =
  'flex w-full items-center gap-2.5 rounded-lg px-3 py-2 text-left text-[13px] hover:bg-[#F5F5F5]';

export function LibraryMenu({
  onClose,
  onImport,
  onSelect,
}: {
  onClose: () => void;
  onImport: () => void;
  onSelect: (intent: SelectionIntent) => void;
}) {
  const menu = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const outside = (event: MouseEvent) => {
      const target = event.target as HTMLElement;
      // The title bar's Menu button toggles the menu itself.
      if (menu.current?.contains(target) || target.closest('button[aria-label="Menu"]')) return;
      onClose();
    };
    document.addEventListener('mousedown', outside);
    return () => document.removeEventListener('mousedown', outside);
  }, [onClose]);
  return (
    <div
      ref={menu}
      role="menu"
      aria-label="Library menu"
      className="fixed right-3 top-[54px] z-50 w-[210px] rounded-xl border border-[#E5E5E5] bg-white p-1 shadow-[0_8px_30px_rgba(0,0,0,0.12)]"
    >
      <button type="button" role="menuitem" className={item} onClick={onImport}>
        <FolderInput aria-hidden className="h-4 w-4" />
        Import Recording
      </button>
      <button type="button" role="menuitem" className={item} onClick={() => onSelect('export')}>
        <Download aria-hidden className="h-4 w-4" />
        Export Multiple
      </button>
      <button type="button" role="menuitem" className={item} onClick={() => onSelect('merge')}>
        <Merge aria-hidden className="h-4 w-4" />
        Merge Multiple
      </button>
      <button
        type="button"
        role="menuitem"
        className={`${item} text-[#DC2626]`}
        onClick={() => onSelect('delete')}
      >
        <Trash2 aria-hidden className="h-4 w-4" />
        Delete Multiple
      </button>
    </div>
  );
}
