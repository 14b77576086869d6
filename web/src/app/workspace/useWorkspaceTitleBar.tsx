// The workspace's actions on the whole recording, placed into the title bar: Copy, Share
// and the options menu with its guards (no delete while the service is working on it).
import { useState } from 'react';
import type { SummaryDialogs } from './useSummaryDialogs';
import { useTitleBarControls } from '../../features/titlebar/hooks/useTitleBarControls';
import type { WorkspaceTab } from '../../features/workspace/model/workspace-tabs';
import { copyText } from '../../lib/clipboard';
import { openExternalUrl } from '../../lib/external-url';
import { SUPPORT_LINKS } from '../../lib/support-links';
import { toastError, toastSuccess, toastWarning } from '../../lib/toast';
import type { ConversationDownload } from '../exports/useConversationDownload';
import type { RecordingEdits } from './useRecordingEdits';
import type { WorkspaceSummary } from './useWorkspaceSummary';
import { WorkspaceTitleBarButtons } from './WorkspaceTitleBarButtons';

export type WorkspaceDialog = 'rename' | 'delete' | 'calendar' | 'share' | null;

export function useWorkspaceTitleBar({
  recordingId,
  workspace,
  edits,
  conversation,
  summaryDialogs,
  tab,
  onChangeTab,
  onOpenDialog,
  hasLinkedEvent,
  hasDate,
}: {
  recordingId: string | undefined;
  workspace: WorkspaceSummary;
  edits: RecordingEdits;
  conversation: ConversationDownload;
  summaryDialogs: SummaryDialogs;
  tab: WorkspaceTab;
  onChangeTab: (tab: WorkspaceTab) => void;
  onOpenDialog: (dialog: WorkspaceDialog) => void;
  hasLinkedEvent: boolean;
  hasDate: boolean;
}) {
  const [menuOpen, setMenuOpen] = useState(false);
  const title = workspace.data?.recording.title ?? '';

  const askDelete = () => {
    if (workspace.transcriptState === 'processing')
      return void toastWarning('Cannot delete while transcription is in progress');
    if (workspace.versions.summaryState === 'processing')
      return void toastWarning('Cannot delete while summarization is in progress');
    onOpenDialog('delete');
  };

  const copySummary = async () => {
    try {
      await copyText(`${title}\n\n${workspace.summaryMarkdown}`);
      toastSuccess('Copied to clipboard');
    } catch (cause) {
      console.error('Failed to copy:', cause);
      toastError('Failed to copy');
    }
  };

  const controls = recordingId ? (
    <WorkspaceTitleBarButtons
      showCopy={tab === 'summary'}
      onCopy={() => void copySummary()}
      onShare={() => onOpenDialog('share')}
      menuOpen={menuOpen}
      onMenuOpenChange={setMenuOpen}
      menuState={{
        hasLinkedEvent,
        canLinkEvent: hasDate && !edits.linking,
        renaming: edits.renaming,
        downloadingConversation: conversation.busy,
        downloadingAudio: edits.downloadingAudio,
        showDownloadAudio: !workspace.highlights,
      }}
      menuActions={{
        onHistory: summaryDialogs.openHistory,
        onRename: () => onOpenDialog('rename'),
        onLinkEvent: () => onOpenDialog('calendar'),
        onViewTranscription: () => onChangeTab('transcription'),
        onRegenerate: () => summaryDialogs.openDetails('regenerate'),
        onDownloadConversation: conversation.open,
        onDownloadAudio: () => void edits.downloadAudio(),
        onFeedback: () => void openExternalUrl(SUPPORT_LINKS.feedback),
        onDelete: askDelete,
      }}
    />
  ) : null;
  useTitleBarControls(controls);
}
