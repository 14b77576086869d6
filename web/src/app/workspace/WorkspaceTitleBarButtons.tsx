// The workspace's buttons in the title bar: Copy (on the Summary tab), Share and the
// recording's options menu.
import { Copy, Share2 } from 'lucide-react';
import {
  RecordingOptionsMenu,
  type OptionsMenuActions,
  type OptionsMenuState,
} from '../../features/workspace/components/RecordingOptionsMenu';

const button =
  'flex h-8 items-center gap-1.5 rounded-lg px-2.5 text-[13px] font-medium text-[#111111] hover:bg-[#F0F0F0]';

export function WorkspaceTitleBarButtons({
  showCopy,
  onCopy,
  onShare,
  menuOpen,
  onMenuOpenChange,
  menuState,
  menuActions,
}: {
  showCopy: boolean;
  onCopy: () => void;
  onShare: () => void;
  menuOpen: boolean;
  onMenuOpenChange: (open: boolean) => void;
  menuState: OptionsMenuState;
  menuActions: OptionsMenuActions;
}) {
  return (
    <div className="flex items-center gap-1" data-workspace-controls>
      {showCopy && (
        <button type="button" className={button} onClick={onCopy}>
          <Copy aria-hidden className="h-4 w-4" />
          Copy
        </button>
      )}
      <button type="button" className={button} onClick={onShare}>
        <Share2 aria-hidden className="h-4 w-4" />
        Share
      </button>
      <RecordingOptionsMenu
        open={menuOpen}
        onOpenChange={onMenuOpenChange}
        state={menuState}
        actions={menuActions}
      />
    </div>
  );
}
