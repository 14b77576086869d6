// The per-recording menu, opened at a point and kept 12 px inside the window. It closes on
// a press outside, Escape, any scroll and a window resize.
import { Download, FileDown, Pencil, Share2, Trash2 } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { Recording } from '../../../lib/recordings/model/types';
import { MenuItem } from '../../../components/MenuItem';

const MARGIN = 12;

export function isHighlightsRecording(recording: Recording): boolean {
  return (
    recording.id.startsWith('daily-highlights-') ||
    (recording.tags ?? []).some((tag) => tag.name?.toLowerCase() === 'highlights')
  );
}

export interface RecordingMenuActions {
  onRename: () => void;
  onShare: () => void;
  onExport: () => void;
  onDownloadAudio: () => void;
  onDelete: () => void;
}

export function RecordingMenu({
  recording,
  x,
  y,
  exporting,
  downloading,
  onClose,
  actions,
}: {
  recording: Recording;
  x: number;
  y: number;
  exporting: boolean;
  downloading: boolean;
  onClose: () => void;
  actions: RecordingMenuActions;
}) {
  const menu = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ left: x, top: y });

  useLayoutEffect(() => {
    const box = menu.current?.getBoundingClientRect();
    if (!box) return;
    const left = Math.max(MARGIN, Math.min(x, window.innerWidth - box.width - MARGIN));
    const top = Math.max(MARGIN, Math.min(y, window.innerHeight - box.height - MARGIN));
    setPlace({ left, top });
  }, [x, y]);

  useEffect(() => {
    const outside = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) onClose();
    };
    const key = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onClose();
    };
    // From the next turn: the press or right click that opened the menu is still on its way
    // up to the document.
    const attach = setTimeout(() => {
      document.addEventListener('mousedown', outside);
      document.addEventListener('contextmenu', outside);
    }, 0);
    document.addEventListener('keydown', key);
    window.addEventListener('scroll', onClose, true);
    window.addEventListener('resize', onClose);
    return () => {
      clearTimeout(attach);
      document.removeEventListener('mousedown', outside);
      document.removeEventListener('contextmenu', outside);
      document.removeEventListener('keydown', key);
      window.removeEventListener('scroll', onClose, true);
      window.removeEventListener('resize', onClose);
    };
  }, [onClose]);

  const choose = (action: () => void) => () => {
    onClose();
    action();
  };
  const icon = 'h-4 w-4';
  return (
    <div
      ref={menu}
      role="menu"
      aria-label="Recording options"
      style={place}
      className="fixed z-50 w-[200px] rounded-xl border border-[#E5E5E5] bg-white p-1 shadow-[0_8px_30px_rgba(0,0,0,0.12)]"
    >
      <MenuItem
        icon={<Pencil aria-hidden className={icon} />}
        label="Edit Title"
        onClick={choose(actions.onRename)}
      />
      <MenuItem
        icon={<Share2 aria-hidden className={icon} />}
        label="Share Summary"
        onClick={choose(actions.onShare)}
      />
      <MenuItem
        icon={<FileDown aria-hidden className={icon} />}
        label={exporting ? 'Exporting...' : 'Export Summary'}
        disabled={exporting}
        onClick={choose(actions.onExport)}
      />
      {!isHighlightsRecording(recording) && (
        <MenuItem
          icon={<Download aria-hidden className={icon} />}
          label={downloading ? 'Downloading...' : 'Download Audio'}
          disabled={downloading}
          onClick={choose(actions.onDownloadAudio)}
        />
      )}
      <div className="my-1 h-px bg-[#F0F0F0]" />
      <MenuItem
        icon={<Trash2 aria-hidden className={icon} />}
        label="Delete Summary"
        danger
        onClick={choose(actions.onDelete)}
      />
    </div>
  );
}
