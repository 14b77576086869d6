// The workspace's "Download Conversation": its dialog (which darkens the title bar like the
// page's other dialogs), the format kept between openings and the busy flag of the menu item.
import { useRef, useState } from 'react';
import type {
  ConversationContent,
  ConversationParts,
} from '../../features/exports/actions/conversation-download';
import { DownloadConversationDialog } from '../../features/exports/components/DownloadConversationDialog';
import {
  MindMapExportRenderer,
  type MindMapExportRendererHandle,
} from '../../features/mindmap/components/MindMapExportRenderer';
import type { DocumentFormat } from '../../features/exports/model/types';
import { useTitleBarDimmed } from '../../features/titlebar/hooks/useTitleBarControls';
import type { SummaryBlock } from '../../lib/recordings/model/types';
import { toastError } from '../../lib/toast';
import { createExportServices } from './export-services';

export interface ConversationSource extends ConversationContent {
  summaryMarkdown: string;
  summaryBlocks: SummaryBlock[];
}

const blockHasText = (block: SummaryBlock) =>
  block.type === 'list' ? block.items.length > 0 : block.text.trim() !== '';

export function useConversationDownload(source: ConversationSource) {
  const [open, setOpen] = useState(false);
  const [format, setFormat] = useState<DocumentFormat>('pdf');
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  // The shown version's map, drawn off-screen; read when the dialog opens.
  const renderer = useRef<MindMapExportRendererHandle>(null);
  const [hasMindMap, setHasMindMap] = useState(false);
  useTitleBarDimmed(open);

  const available: ConversationParts = {
    summary: source.summaryMarkdown.trim() !== '' || source.summaryBlocks.some(blockHasText),
    transcript: source.segments.length > 0,
    actionItems: source.actionItems.length > 0,
    mindMap: hasMindMap,
  };

  const download = (parts: ConversationParts) => {
    if (running.current) return;
    running.current = true;
    setOpen(false);
    setBusy(true);
    const chosen: ConversationParts = {
      summary: parts.summary && available.summary,
      transcript: parts.transcript && available.transcript,
      actionItems: parts.actionItems && available.actionItems,
      mindMap: parts.mindMap && available.mindMap,
    };
    // The document code loads with the first download, not with the workspace.
    void import('../../features/exports/actions/conversation-download')
      .then(({ downloadConversation }) =>
        downloadConversation(source, chosen, format, {
          ...createExportServices(),
          mindMapPdf: async (_version, title) => renderer.current?.exportMindMapPdf(title),
        }),
      )
      .catch((cause: unknown) => {
        console.error('Failed to export recording:', cause);
        toastError('Unable to export the recording. Please try again.');
      })
      .finally(() => {
        running.current = false;
        setBusy(false);
      });
  };

  const dialog = (
    <>
      <MindMapExportRenderer summarization={source.version} ref={renderer} />
      {open && (
        <DownloadConversationDialog
          available={available}
          format={format}
          onFormatChange={setFormat}
          onDownload={download}
          onClose={() => setOpen(false)}
        />
      )}
    </>
  );

  const openDialog = () => {
    setHasMindMap(Boolean(renderer.current?.hasMindMap));
    setOpen(true);
  };

  return { open: openDialog, busy, dialog };
}

export type ConversationDownload = ReturnType<typeof useConversationDownload>;
