// One file per content and format. Each builder answers its file, or none when the content
// cannot be made in that format; none of them throws.
import { summaryToBlocks } from '../../../lib/recordings/model/summary';
import type {
  ActionItem,
  Summarization,
  TranscriptSegment,
} from '../../../lib/recordings/model/types';
import { bytesToBase64 } from '../../../platform/desktop/base64';
import type { DocxDocumentType } from '../api/markdown-to-docx';
import { audioFileName, exportFilePath } from '../model/names';
import {
  actionItemsAsMarkdown,
  actionItemsAsText,
  summaryAsMarkdown,
  summaryAsText,
  transcriptAsMarkdown,
  transcriptAsText,
  type SpeakerNames,
} from '../model/text-forms';
import type { ExportFile, ExportFormat, FetchedExportFile } from '../model/types';
import { buildDocument, type DocumentRequest } from '../pdf/document-request';
import type { DocumentSetting } from '../pdf/documents';
import type { ExportServices } from './export-services';
import { mindMapAsJpeg } from './mind-map-image';

export interface DocumentContent {
  folder: string;
  format: ExportFormat;
  /** Seconds. */
  duration: number | null | undefined;
  title: string;
}

const fileOf = (filename: string, bytes: Uint8Array): ExportFile => ({
  filename,
  data: bytesToBase64(bytes),
});

const textFile = (filename: string, text: string) =>
  fileOf(filename, new TextEncoder().encode(text));

async function setting(
  content: DocumentContent,
  services: ExportServices,
): Promise<DocumentSetting> {
  return {
    duration: content.duration,
    fonts: await services.fonts(),
    now: services.now?.(),
    recordingTitle: content.title,
  };
}

/** A document in one of the four forms: its PDF, its text, its Markdown, or that Markdown as DOCX. */
async function documentFile(
  content: DocumentContent,
  services: ExportServices,
  base: string,
  documentType: DocxDocumentType,
  forms: {
    pdf: () => DocumentRequest;
    txt: () => string;
    md: () => string;
  },
): Promise<ExportFile | undefined> {
  const path = exportFilePath(content.folder, base, content.format);
  switch (content.format) {
    case 'pdf': {
      const request = forms.pdf();
      const documentSetting = await setting(content, services);
      const bytes = services.buildDocument
        ? await services.buildDocument(request, documentSetting)
        : buildDocument(request, documentSetting);
      return fileOf(path, bytes);
    }
    case 'txt':
      return textFile(path, forms.txt());
    case 'md':
      return textFile(path, forms.md());
    case 'docx': {
      const fileName = content.folder ? `${content.folder}-${base}` : base;
      const bytes = await services.convertToDocx({ markdown: forms.md(), fileName, documentType });
      return bytes ? fileOf(path, bytes) : undefined;
    }
    default:
      return undefined;
  }
}

export function buildSummaryFile(
  content: DocumentContent,
  summary: unknown,
  services: ExportServices,
): Promise<ExportFile | undefined> {
  return documentFile(content, services, 'summary', 'Summary', {
    pdf: () => ({ kind: 'summary', blocks: summaryToBlocks(summary) }),
    txt: () => summaryAsText(summary),
    md: () => summaryAsMarkdown(summary, content.title),
  });
}

export function buildActionItemsFile(
  content: DocumentContent,
  items: ActionItem[],
  services: ExportServices,
): Promise<ExportFile | undefined> {
  return documentFile(content, services, 'action-items', 'Action Items', {
    pdf: () => ({ kind: 'actionItems', items }),
    txt: () => actionItemsAsText(items, content.title),
    md: () => actionItemsAsMarkdown(items, content.title),
  });
}

export function buildTranscriptFile(
  content: DocumentContent,
  segments: TranscriptSegment[],
  names: SpeakerNames,
  services: ExportServices,
): Promise<ExportFile | undefined> {
  return documentFile(content, services, 'transcription', 'Transcript', {
    pdf: () => ({ kind: 'transcript', segments, names }),
    txt: () => transcriptAsText(segments, names, content.title),
    md: () => transcriptAsMarkdown(segments, names, content.title),
  });
}

export async function buildMindMapFile(
  content: DocumentContent,
  summarization: Summarization | undefined,
  services: ExportServices,
): Promise<ExportFile | undefined> {
  try {
    if (content.format === 'pdf') {
      // The renderer's own PDF, as every other export of a map makes it: one page the size
      // of the map, its picture compressed.
      const pdf = await services.mindMapPdf?.(summarization, content.title || undefined);
      return pdf ? fileOf(exportFilePath(content.folder, 'mindmap', 'pdf'), pdf) : undefined;
    }
    const image = await services.mindMapImage?.(summarization, {});
    if (!image) return undefined;
    if (content.format === 'jpg') {
      return fileOf(exportFilePath(content.folder, 'mindmap', 'jpg'), await mindMapAsJpeg(image));
    }
    return fileOf(exportFilePath(content.folder, 'mindmap', 'png'), image.png);
  } catch (cause) {
    console.error(`Mind map export failed for "${content.title}":`, cause);
    return undefined;
  }
}

/** The extension of a storage path's file name; "m4a" when it has none. */
export function audioExtension(storagePath: string): string {
  const name = storagePath.split('/').pop() ?? '';
  const dot = name.lastIndexOf('.');
  return dot >= 0 && dot < name.length - 1 ? name.slice(dot + 1) : 'm4a';
}

/** The recording's audio as a file to fetch from its signed address; none without one. */
export async function buildAudioFile(
  folder: string,
  recordingId: string,
  storagePath: string,
  title: string,
  services: ExportServices,
): Promise<FetchedExportFile | undefined> {
  try {
    const url = await services.audioUrl(recordingId, storagePath);
    if (!url) {
      console.error('No signed URL returned for audio download');
      return undefined;
    }
    const name = audioFileName(title, audioExtension(storagePath));
    return { filename: folder ? `${folder}/${name}` : name, url };
  } catch (cause) {
    console.error('Failed to generate audio entry:', cause);
    return undefined;
  }
}

/** A fetched file's content, downloaded by the page; none when the download fails. */
export async function downloadFetchedFile(
  file: FetchedExportFile,
  services: ExportServices,
): Promise<ExportFile | undefined> {
  try {
    const response = await services.download(file.url);
    if (!response.ok) {
      console.error(`Audio download failed: ${response.status}`);
      return undefined;
    }
    return fileOf(file.filename, new Uint8Array(await response.arrayBuffer()));
  } catch (cause) {
    console.error('Failed to generate audio entry:', cause);
    return undefined;
  }
}
