// "Recording options": the actions on the whole recording, under the title bar's options
// button. Choosing an item closes the menu, as do a press outside and Escape.
import {
  Calendar,
  Download,
  FileAudio,
  FileText,
  History,
  Loader2,
  MessageSquare,
  MoreHorizontal,
  Pencil,
  RefreshCw,
  Trash2,
} from 'lucide-react';
import { useRef } from 'react';
import { useDismiss } from '../../../components/useDismiss';
import { MenuItem } from '../../../components/MenuItem';

export interface OptionsMenuState {
  hasLinkedEvent: boolean;
  canLinkEvent: boolean;
  renaming: boolean;
  downloadingConversation: boolean;
  downloadingAudio: boolean;
  showDownloadAudio: boolean;
}

export interface OptionsMenuActions {
  onHistory: () => void;
  onRename: () => void;
  onLinkEvent: () => void;
  onViewTranscription: () => void;
  onRegenerate: () => void;
  onDownloadConversation: () => void;
  onDownloadAudio: () => void;
  onFeedback: () => void;
  onDelete: () => void;
}

const icon = 'h-4 w-4 shrink-0';

export function RecordingOptionsMenu({
  open,
  onOpenChange,
  state,
  actions,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  state: OptionsMenuState;
  actions: OptionsMenuActions;
}) {
  const area = useRef<HTMLDivElement>(null);
  useDismiss(area, () => onOpenChange(false), open);
  const choose = (action: () => void) => () => {
    onOpenChange(false);
    action();
  };

  return (
    <div ref={area} className="relative">
      <button
        type="button"
        aria-label="Recording options"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => onOpenChange(!open)}
        className="flex h-8 w-8 items-center justify-center rounded-lg text-[#111111] hover:bg-[#F0F0F0]"
      >
        <MoreHorizontal aria-hidden className="h-[18px] w-[18px]" />
      </button>
      {open && (
        <div
          role="menu"
          aria-label="Recording options"
          className="absolute right-0 top-10 z-50 w-[240px] rounded-xl border border-[#EDEDED] bg-white p-1.5 shadow-[0_12px_40px_rgba(0,0,0,0.12)]"
        >
          <MenuItem
            icon={<History className={icon} />}
            label="History"
            onClick={choose(actions.onHistory)}
          />
          <MenuItem
            icon={
              state.renaming ? (
                <Loader2 className={`${icon} animate-spin`} />
              ) : (
                <Pencil className={icon} />
              )
            }
            label="Edit Title"
            onClick={choose(actions.onRename)}
          />
          <MenuItem
            icon={<Calendar className={icon} />}
            label={state.hasLinkedEvent ? 'Change Attached Event' : 'Link Attached Event'}
            disabled={!state.canLinkEvent}
            onClick={choose(actions.onLinkEvent)}
          />
          <MenuItem
            icon={<FileText className={icon} />}
            label="View Transcription"
            onClick={choose(actions.onViewTranscription)}
          />
          <MenuItem
            icon={<RefreshCw className={icon} />}
            label="Regenerate"
            onClick={choose(actions.onRegenerate)}
          />
          <MenuItem
            icon={<Download className={icon} />}
            label={state.downloadingConversation ? 'Downloading...' : 'Download Conversation'}
            disabled={state.downloadingConversation}
            onClick={choose(actions.onDownloadConversation)}
          />
          {state.showDownloadAudio && (
            <MenuItem
              icon={<FileAudio className={icon} />}
              label={state.downloadingAudio ? 'Downloading...' : 'Download Audio'}
              disabled={state.downloadingAudio}
              onClick={choose(actions.onDownloadAudio)}
            />
          )}
          <MenuItem
            icon={<MessageSquare className={icon} />}
            label="Share Feedback"
            onClick={choose(actions.onFeedback)}
          />
          <div role="separator" className="my-1 h-px bg-[#EDEDED]" />
          <MenuItem
            icon={<Trash2 className={icon} />}
            label="Delete Summary"
            danger
            onClick={choose(actions.onDelete)}
          />
        </div>
      )}
    </div>
  );
}
