// The workspace's "Download Conversation": the chosen parts of the recording as shown, in
// one format, as an archive where the user picks (a browser downloads each file).
import type {
  ActionItem,
  Summarization,
  TranscriptSegment,
} from '../../../lib/recordings/model/types';
import { fileNameOf } from '../../../lib/recordings/save-audio';
import { dismissToast, toastError, toastLoading, toastSuccess } from '../../../lib/toast';
import { bytesToBase64 } from '../../../platform/desktop/base64';
import { isDesktop } from '../../../platform/host';
import {
  downloadFilesSeparately,
  exportAsZipToFile,
  pickArchivePath,
} from '../archive/save-archive';
import type { ExportServices } from '../builders/export-services';
import {
  buildActionItemsFile,
  buildSummaryFile,
  buildTranscriptFile,
  type DocumentContent,
} from '../builders/format-builders';
import { notesArchiveName, recordingBaseName } from '../model/names';
import type { SpeakerNames } from '../model/text-forms';
import type { DocumentFormat, ExportFile } from '../model/types';

export interface ConversationParts {
  summary: boolean;
  actionItems: boolean;
  mindMap: boolean;
  transcript: boolean;
}

export interface ConversationContent {
  recordingId: string;
  title: string;
  /** Seconds. */
  duration: number | null | undefined;
  summary: unknown;
  actionItems: ActionItem[];
  segments: TranscriptSegment[];
  speakerNames: SpeakerNames;
  version: Summarization | undefined;
}

/** "mindmap.pdf" from the mind-map renderer; a failure leaves it out. */
async function rendererMindMap(
  version: Summarization | undefined,
  title: string,
  services: ExportServices,
): Promise<ExportFile | undefined> {
  try {
    const pdf = await services.mindMapPdf?.(version, title || undefined);
    return pdf ? { filename: 'mindmap.pdf', data: bytesToBase64(pdf) } : undefined;
  } catch (cause) {
    console.error('Failed to export mind map via renderer:', cause);
    return undefined;
  }
}

export async function downloadConversation(
  content: ConversationContent,
  parts: ConversationParts,
  format: DocumentFormat,
  services: ExportServices,
): Promise<void> {
  // Each outcome replaces this toast in place.
  const loading = toastLoading('Preparing download...');
  try {
    const document: DocumentContent = {
      folder: '',
      format,
      duration: content.duration,
      title: content.title,
    };
    const made: (ExportFile | undefined)[] = [];
    if (parts.summary) made.push(await buildSummaryFile(document, content.summary, services));
    if (parts.actionItems && content.actionItems.length > 0)
      made.push(await buildActionItemsFile(document, content.actionItems, services));
    if (parts.mindMap) made.push(await rendererMindMap(content.version, content.title, services));
    if (parts.transcript && content.segments.length > 0)
      made.push(
        await buildTranscriptFile(document, content.segments, content.speakerNames, services),
      );
    const files = made.filter((file): file is ExportFile => file !== undefined);
    if (files.length === 0) {
      toastError('No content available to export.', { id: loading });
      return;
    }
    const base = recordingBaseName(content.title, content.recordingId);
    if (!isDesktop()) {
      await downloadFilesSeparately(files, base);
      toastSuccess("Files downloaded to your browser's download folder", { id: loading });
      return;
    }
    const zipName = notesArchiveName(base, services.now?.().getTime());
    const target = await pickArchivePath(zipName, 'Export notes');
    if (!target) {
      dismissToast(loading);
      return;
    }
    const written = await exportAsZipToFile(files, target, zipName);
    toastSuccess(`Exported: ${fileNameOf(written || target, zipName)}`, { id: loading });
  } catch (cause) {
    console.error('Failed to export recording:', cause);
    toastError('Unable to export the recording. Please try again.', { id: loading });
  }
}
